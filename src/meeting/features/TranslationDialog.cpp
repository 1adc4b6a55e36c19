/*
 * Lets a listener choose an interpretation channel and whether the original sound stays on beside
 * it. A row knows only its own state and reports a click; onCheckStateChanged() turns the clicks
 * into two groups of choices and keeps the result in selectedLanguageId and closeOriginal. Both
 * are copied from the adaptor at construction and on refresh, and go back only through the confirm
 * button, while the slider acts at once. A language id below 1 means that no channel is open, and
 * the original sound is then kept on.
 */
#include "meeting/features/TranslationDialog.h"

#include "app/ZkApplicationObserver.h"
#include "meeting/features/TransLateAdapator.h"
#include "ui/framework/BaseWidget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace {
const char kRowFlagFolder[] = ":res/meeting/tranlate/";
const char kUnchecked[] = ":res/meeting/tranlate/weizhuanzhong1.png";
const char kCheckedDisabled[] = ":res/meeting/tranlate/xuanzhong_dis1.png";
const char kChecked[] = ":res/meeting/tranlate/xuanzhong2.png";

QPixmap picture(const QString& path)
{
    return QPixmap(path);
}
} // namespace

// A row

TranslateItemView::TranslateItemView(QWidget* parent, QString text, TranslateItemView::Area area, int languageId)
    : QWidget(parent)
    , m_area(area)
    , m_languageId(languageId)
{
    // The background rule in the style sheet below selects the row by this name.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TranslateItemView"));
    resize(400, 20);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    m_checkView = new QLabel(this);
    m_checkView->setObjectName(QStringLiteral("check_view"));
    m_checkView->setFixedSize(12, 12);
    m_checkView->setScaledContents(true);
    m_areaView = new QLabel(this);
    m_areaView->setObjectName(QStringLiteral("area_view"));
    m_areaView->setFixedSize(16, 16);
    m_areaView->setScaledContents(true);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    // Safe form: language names come from the service; as rich text markup
    // in them would be drawn, so they are shown as plain text.
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_checkView);
    layout->addWidget(m_areaView);
    // The text takes the spare width, which keeps the mark and the flag together at the left edge.
    layout->addWidget(m_label, 1);
    m_checkView->setPixmap(picture(QLatin1String(kUnchecked)));
    const QString icon = iconName(area);
    // Rows without a flag, such as the one that closes the channel, hide the label; a hidden
    // widget takes no room in the layout, so the text moves up to the mark.
    if (icon.isEmpty()) {
        m_areaView->hide();
    } else {
        m_flagPath = QLatin1String(kRowFlagFolder) + icon;
        m_areaView->setPixmap(picture(m_flagPath));
    }
    m_label->setText(text);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "#TranslateItemView{background-color:white;} QLabel{color: rgba(57, 57, 70, 0.8); font-size: 12px;}"));
}

QString TranslateItemView::iconName(Area area)
{
    switch (area) {
    case Chinese:
        return QStringLiteral("china1");
    case English:
        return QStringLiteral("us1");
    case Arabic:
        return QStringLiteral("arab2");
    case German:
        return QStringLiteral("germany");
    case Russian:
        return QStringLiteral("russia2");
    case French:
        return QStringLiteral("france1");
    case Korean:
        return QStringLiteral("korea1");
    case Japanese:
        return QStringLiteral("janpan1");
    case Spanish:
        return QStringLiteral("spanish3");
    case Italian:
        return QStringLiteral("italy1");
    // Reached by the three rows that are no language and by languages outside the table.
    default:
        return QString();
    }
}

TranslateItemView::Area TranslateItemView::areaOf(const QString& englishName)
{
    static const struct
    {
        const char* name;
        Area area;
    } kAreas[] = {
        {"chinese", Chinese}, {"english", English}, {"arabic", Arabic},     {"german", German},
        {"russian", Russian}, {"french", French},   {"korean", Korean},     {"japanese", Japanese},
        {"spanish", Spanish}, {"italian", Italian},
    };
    // The comparison ignores case: "French" gives French, and a name not listed, such as "Thai",
    // gives OtherLanguage, whose row has no flag.
    const QString name = englishName.toLower();
    for (const auto& entry : kAreas) {
        if (name == QLatin1String(entry.name))
            return entry.area;
    }
    return OtherLanguage;
}

void TranslateItemView::setText(QString text)
{
    m_label->setText(text);
}

QString TranslateItemView::text() const
{
    return m_label->text();
}

void TranslateItemView::setChecked(bool checked)
{
    // Sets the state and the picture but emits nothing, so the dialog can set rows from inside its
    // own slot without calling itself again.
    m_checked = checked;
    _updateMark();
}

void TranslateItemView::setDisabled(bool disabled)
{
    // This hides QWidget's function of the same name. Qt still regards the row as enabled and
    // delivers the mouse events, so mouseReleaseEvent() has to test m_disabled itself.
    m_disabled = disabled;
    m_label->setStyleSheet(disabled ? QStringLiteral("QLabel{color:rgba(57, 57, 70, 0.3);}")
                                    : QStringLiteral("QLabel{color:rgba(57, 57, 70, 0.8);}"));
    // Only the checked mark has a greyed picture; an unchecked row looks the same either way and
    // needs no new one.
    if (m_checked)
        _updateMark();
}

void TranslateItemView::_updateMark()
{
    if (!m_checked)
        m_checkView->setPixmap(picture(QLatin1String(kUnchecked)));
    else
        m_checkView->setPixmap(picture(QLatin1String(m_disabled ? kCheckedDisabled : kChecked)));
}

void TranslateItemView::mouseReleaseEvent(QMouseEvent*)
{
    // Works like a radio button: a click on a checked row does nothing, and a row is unchecked
    // only by code calling setChecked(false).
    if (m_checked || m_disabled)
        return;
    // The row is marked before the signal goes out, so the slot finds it already checked.
    setChecked(true);
    emit checkStateChanged(true, m_area, m_languageId);
}

// The dialog

struct Ui_TranslationDialog
{
    QFrame* frame = nullptr;
    QLabel* title = nullptr;
    QLabel* choose_label = nullptr;
    TranslateItemView* close_translate = nullptr;
    QScrollArea* area_scrollArea = nullptr;
    QVBoxLayout* area_verticalLayout = nullptr;
    QLabel* lb_forbid_close_audio = nullptr;
    TranslateItemView* close_original = nullptr;
    TranslateItemView* open_original = nullptr;
    QLabel* voice_image = nullptr;
    QSlider* horizontalSlider = nullptr;
    QLabel* voice_image1 = nullptr;
    QPushButton* sure_btn = nullptr;

    // Builds the widget tree in code. Apart from the two scroll contents, each widget gets its
    // parent on creation and is deleted with the form. The object names matter, since the style
    // sheet and the connection by name at the end can refer to them.
    void setupUi(QDialog* form)
    {
        form->setObjectName(QStringLiteral("TranslationDialog"));
        form->resize(436, 390);
        auto* outer = new QVBoxLayout(form);
        outer->setContentsMargins(0, 0, 0, 0);
        frame = new QFrame(form);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        outer->addWidget(frame);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(20, 10, 20, 16);
        layout->setSpacing(10);
        auto* widget = new QWidget(frame);
        widget->setObjectName(QStringLiteral("widget"));
        widget->setFixedHeight(22);
        auto* titleLayout = new QVBoxLayout(widget);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        titleLayout->setSpacing(0);
        title = new QLabel(widget);
        title->setObjectName(QStringLiteral("title"));
        title->setAlignment(Qt::AlignCenter);
        titleLayout->addWidget(title);
        auto* line = new QFrame(widget);
        line->setObjectName(QStringLiteral("line"));
        line->setFixedHeight(1);
        titleLayout->addWidget(line);
        layout->addWidget(widget);
        choose_label = new QLabel(frame);
        choose_label->setObjectName(QStringLiteral("choose_label"));
        QFont bold = choose_label->font();
        bold.setWeight(87);
        choose_label->setFont(bold);
        layout->addWidget(choose_label);
        // The rows that are no language carry -1 as their id, and onCheckStateChanged() tells them
        // apart by their area.
        close_translate = new TranslateItemView(frame, QString(), TranslateItemView::CloseChannel, -1);
        close_translate->setObjectName(QStringLiteral("close_translate"));
        layout->addWidget(close_translate);
        area_scrollArea = new QScrollArea(frame);
        area_scrollArea->setObjectName(QStringLiteral("area_scrollArea"));
        // Lets the contents follow the width of the area and grow with the rows added later.
        area_scrollArea->setWidgetResizable(true);
        area_scrollArea->setBackgroundRole(QPalette::Base);
        area_scrollArea->setFrameShape(QFrame::NoFrame);
        // Created without a parent because setWidget() below makes the scroll area its owner.
        auto* areaContents = new QWidget();
        // Kept in a member because the dialog adds and removes the language rows at run time.
        area_verticalLayout = new QVBoxLayout(areaContents);
        area_verticalLayout->setObjectName(QStringLiteral("area_verticalLayout"));
        area_verticalLayout->setContentsMargins(0, 0, 0, 0);
        area_verticalLayout->setSpacing(8);
        area_scrollArea->setWidget(areaContents);
        // The language list takes the spare height of the dialog and scrolls when it needs more.
        layout->addWidget(area_scrollArea, 1);
        auto* widget_2 = new QWidget(frame);
        widget_2->setObjectName(QStringLiteral("widget_2"));
        widget_2->setFixedHeight(30);
        auto* layout2 = new QVBoxLayout(widget_2);
        layout2->setContentsMargins(0, 0, 0, 0);
        layout2->setSpacing(5);
        auto* line2 = new QFrame(widget_2);
        line2->setObjectName(QStringLiteral("line2"));
        line2->setFixedHeight(1);
        layout2->addWidget(line2);
        // The label sits in a widget of fixed height, so showing or hiding it does not move the
        // rows below.
        lb_forbid_close_audio = new QLabel(widget_2);
        lb_forbid_close_audio->setObjectName(QStringLiteral("lb_forbid_close_audio"));
        lb_forbid_close_audio->setMinimumHeight(24);
        lb_forbid_close_audio->setMaximumHeight(20);
        lb_forbid_close_audio->setStyleSheet(
            QStringLiteral("color: rgb(250, 173, 71);background-color: rgba(250, 173, 71, 41);padding-left: "
                           "8px;border-radius:3px;"));
        layout2->addWidget(lb_forbid_close_audio);
        layout->addWidget(widget_2);
        auto* original_scrollArea = new QScrollArea(frame);
        original_scrollArea->setObjectName(QStringLiteral("original_scrollArea"));
        original_scrollArea->setWidgetResizable(true);
        original_scrollArea->setBackgroundRole(QPalette::Base);
        original_scrollArea->setFrameShape(QFrame::NoFrame);
        // Also without a parent until setWidget() hands it to its scroll area.
        auto* original = new QWidget();
        auto* originalLayout = new QVBoxLayout(original);
        originalLayout->setContentsMargins(0, 0, 0, 0);
        close_original = new TranslateItemView(original, QString(), TranslateItemView::OriginalOff, -1);
        close_original->setObjectName(QStringLiteral("close_original"));
        originalLayout->addWidget(close_original);
        // Puts the row that turns the original sound on in one line with the slider and its two
        // pictures, which showOriginalVoiceSlider() shows or hides together.
        auto* widget2 = new QWidget(original);
        widget2->setObjectName(QStringLiteral("widget2"));
        auto* row = new QHBoxLayout(widget2);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        open_original = new TranslateItemView(widget2, QString(), TranslateItemView::OriginalOn, -1);
        open_original->setObjectName(QStringLiteral("open_original"));
        row->addWidget(open_original);
        row->addSpacing(12);
        voice_image = new QLabel(widget2);
        voice_image->setObjectName(QStringLiteral("voice_image"));
        voice_image->setFixedSize(17, 17);
        voice_image->setScaledContents(true);
        row->addWidget(voice_image);
        row->addSpacing(4);
        horizontalSlider = new QSlider(Qt::Horizontal, widget2);
        horizontalSlider->setObjectName(QStringLiteral("horizontalSlider"));
        horizontalSlider->setFixedWidth(166);
        row->addWidget(horizontalSlider);
        voice_image1 = new QLabel(widget2);
        voice_image1->setObjectName(QStringLiteral("voice_image1"));
        voice_image1->setFixedSize(21, 17);
        voice_image1->setScaledContents(true);
        row->addWidget(voice_image1);
        row->addStretch();
        originalLayout->addWidget(widget2);
        original_scrollArea->setWidget(original);
        // Its two rows are never scrolled: the area is as high as they are.
        original_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        original_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        original_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(original_scrollArea);
        // The stretch in front pushes the button to the right edge.
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        sure_btn = new QPushButton(frame);
        sure_btn->setObjectName(QStringLiteral("sure_btn"));
        sure_btn->setFixedSize(80, 32);
        buttons->addWidget(sure_btn);
        layout->addLayout(buttons);

        // This struct has no tr() of its own, so the context is named by hand; it is the one that
        // tr() uses inside the dialog class.
        title->setText(QCoreApplication::translate("TranslationDialog", "同声传译"));
        choose_label->setText(QCoreApplication::translate("TranslationDialog", "请选择翻译语言通道"));
        lb_forbid_close_audio->setText(
            QCoreApplication::translate("TranslationDialog", "主持人已设置原音通道，禁止自行设置"));
        sure_btn->setText(QCoreApplication::translate("TranslationDialog", "确定"));
        // Connects the click of sure_btn to on_sure_btn_clicked() purely by object name. It has to
        // run after the button exists and is named, and renaming either side breaks the connection
        // without a compile error.
        QMetaObject::connectSlotsByName(form);
    }
};

TranslationDialog::TranslationDialog(QWidget* parent)
    : FramelessDialog(parent, false, false)
    , ui(new Ui_TranslationDialog)
{
    ui->setupUi(this);
    setStyleSheet(BaseWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_TranslationDialog.qss")));
    setWindowTitle(tr("同声传译"));
    // Has to come before the rows are filled in: the marks and locks below depend on the fields it
    // reads.
    _readAdaptor();
    qRegisterMetaType<TranslateItemView::Area>("TranslateItemView::Area");

    ui->close_translate->setText(tr("关闭翻译通道"));
    connect(ui->close_translate, &TranslateItemView::checkStateChanged, this, &TranslationDialog::onCheckStateChanged);
    ui->close_original->setText(tr("关闭原音"));
    connect(ui->close_original, &TranslateItemView::checkStateChanged, this, &TranslationDialog::onCheckStateChanged);
    ui->open_original->setText(tr("开启原音"));
    // With the channel closed there is no interpreted sound to set the original against, so both
    // rows are locked until a language is chosen.
    if (selectedLanguageId == -1) {
        ui->close_original->setDisabled(true);
        ui->open_original->setDisabled(true);
    }
    connect(ui->open_original, &TranslateItemView::checkStateChanged, this, &TranslationDialog::onCheckStateChanged);
    if (selectedLanguageId == -1)
        ui->close_translate->setChecked(true);
    _addLanguageRows();

    ui->voice_image->setPixmap(QPixmap(QStringLiteral(":/res/meeting/tranlate/icon -voicesmall@3x.png")));
    ui->voice_image1->setPixmap(QPixmap(QStringLiteral(":/res/meeting/tranlate/icon-voicebig@3x.png")));
    ui->horizontalSlider->setRange(0, 100);
    // Set before the signal is connected, so this starting value does not reach the adaptor.
    ui->horizontalSlider->setValue(50);
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &TranslationDialog::sliderValueChanged);
    // Runs after the connection, so a stored limit other than the starting one goes back to the
    // adaptor through sliderValueChanged(): 0.8 moves the slider to 80 and sends 0.8 again, while
    // 0.5 gives 50 and changes nothing.
    ui->horizontalSlider->setValue(int(Translate::TransLateAdapator::getInstance()->getlimit() * 100));
    ui->horizontalSlider->setStyleSheet(
        BaseWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_tranlationSlider.qss")));
    // The setting can change while the dialog is open, and this keeps the lock and the notice up
    // to date.
    connect(Translate::TransLateAdapator::getInstance(), &Translate::TransLateAdapator::sigTranslationConfMngmStatus,
            this, &TranslationDialog::onTranslationConfMngmStatus);
    _applyOriginalRows();
}

TranslationDialog::~TranslationDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and are destroyed
    // with it.
    delete ui;
}

TranslateItemView* TranslationDialog::closeChannelRow() const
{
    return ui->close_translate;
}

TranslateItemView* TranslationDialog::originalOffRow() const
{
    return ui->close_original;
}

TranslateItemView* TranslationDialog::originalOnRow() const
{
    return ui->open_original;
}

QWidget* TranslationDialog::slider() const
{
    return ui->horizontalSlider;
}

QLabel* TranslationDialog::forbidLabel() const
{
    return ui->lb_forbid_close_audio;
}

QWidget* TranslationDialog::sureButton() const
{
    return ui->sure_btn;
}

void TranslationDialog::_readAdaptor()
{
    Translate::TransLateAdapator* adaptor = Translate::TransLateAdapator::getInstance();
    // These are copies, so clicks change only the dialog until the choice is confirmed. Reading
    // them again drops a choice that was not confirmed.
    selectedLanguageId = adaptor->getLastLanguageId();
    closeOriginal = adaptor->getCloseOriginal();
    disableConfigOriginalChannel = adaptor->getDisableConfigOriginalChannel();
}

void TranslationDialog::_addLanguageRows()
{
    // Chinese names are shown for zh_CN alone; any other application language gets the English
    // ones.
    const bool chinese = ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("zh_CN");
    // getTranslation() returns a copy. The loop binds directly to a member of it, which keeps the
    // whole copy alive until the loop ends.
    for (const Translate::Language& language : Translate::TransLateAdapator::getInstance()->getTranslation().languages) {
        const QString english = QString::fromStdString(language.englishName);
        const QString name = chinese ? QString::fromStdString(language.chineseName) : english;
        // The area always comes from the English name, so the flag does not depend on the language
        // of the interface.
        auto* row = new TranslateItemView(ui->area_scrollArea->widget(), name, TranslateItemView::areaOf(english),
                                          language.id);
        row->setChecked(language.id == selectedLanguageId);
        ui->area_verticalLayout->addWidget(row);
        connect(row, &TranslateItemView::checkStateChanged, this, &TranslationDialog::onCheckStateChanged);
        // The list only points at the rows; the contents of the scroll area own them.
        // onCheckStateChanged() uses it to reach the language rows.
        items.push_back(row);
    }
    // Keeps a short list at the top. The stretch is a layout item as well, so a refresh removes it
    // together with the rows.
    ui->area_verticalLayout->addStretch();
}

void TranslationDialog::_applyOriginalRows()
{
    // Without a channel the original sound is forced on, whatever the adaptor held: id -1 with
    // closeOriginal true ends up as closeOriginal false and a hidden slider.
    if (selectedLanguageId < 1) {
        ui->open_original->setChecked(true);
        ui->close_original->setChecked(false);
        showOriginalVoiceSlider(false);
        closeOriginal = false;
    } else if (closeOriginal) {
        ui->close_original->setChecked(true);
        ui->open_original->setChecked(false);
        showOriginalVoiceSlider(false);
    } else {
        // The slider is shown in this case alone: a language is chosen and the original sound is
        // on.
        ui->open_original->setChecked(true);
        showOriginalVoiceSlider(true);
        ui->close_original->setChecked(false);
    }
    // The meeting's setting bears on the row that turns the original off, and the notice below
    // tells the user why it is locked.
    if (disableConfigOriginalChannel)
        ui->close_original->setDisabled(true);
    ui->lb_forbid_close_audio->setVisible(disableConfigOriginalChannel);
}

void TranslationDialog::refreshTranslationDialog()
{
    // Takes the adaptor's present state first, as the marks and the new rows are set from it.
    _readAdaptor();
    if (selectedLanguageId == -1) {
        ui->close_original->setDisabled(true);
        ui->open_original->setDisabled(true);
        ui->close_translate->setChecked(true);
    } else {
        ui->close_translate->setChecked(false);
    }
    // takeAt() hands the item over but does not delete its widget, so both are deleted here; for
    // the stretch, widget() is null and that delete does nothing. The rows go at once, so this
    // must not be called from a signal of one of them.
    while (QLayoutItem* item = ui->area_verticalLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The pointers are dangling after the loop and have to go before the new rows are added.
    items.clear();
    _addLanguageRows();
    _applyOriginalRows();
}

void TranslationDialog::showOriginalVoiceSlider(bool show)
{
    ui->voice_image->setVisible(show);
    ui->horizontalSlider->setVisible(show);
    ui->voice_image1->setVisible(show);
}

void TranslationDialog::onCheckStateChanged(bool, TranslateItemView::Area area, int languageId)
{
    // Only a click on the row that closes the channel leaves this true.
    // onTranslationConfMngmStatus() reads it to decide about the lock.
    closeChannelChosen = false;
    switch (area) {
    case TranslateItemView::OriginalOff:
        ui->close_original->setChecked(true);
        ui->open_original->setChecked(false);
        closeOriginal = true;
        showOriginalVoiceSlider(false);
        return;
    case TranslateItemView::OriginalOn:
        ui->open_original->setChecked(true);
        ui->close_original->setChecked(false);
        closeOriginal = false;
        // Turning the original on brings back the slider only if a language is chosen: id 3 shows
        // it, -1 does not.
        showOriginalVoiceSlider(selectedLanguageId > 0);
        return;
    case TranslateItemView::CloseChannel:
        closeChannelChosen = true;
        ui->close_translate->setChecked(true);
        // Closing the channel undoes the rest of the choice too: no language stays marked, the
        // original sound is on and its rows are locked. Confirming then sends language -1 with the
        // original enabled.
        for (TranslateItemView* row : items)
            row->setChecked(false);
        ui->close_original->setDisabled(true);
        ui->open_original->setDisabled(true);
        ui->open_original->setChecked(true);
        ui->close_original->setChecked(false);
        closeOriginal = false;
        selectedLanguageId = -1;
        showOriginalVoiceSlider(false);
        return;
    // The remaining areas are the languages, OtherLanguage included.
    default:
        ui->close_translate->setChecked(false);
        for (TranslateItemView* row : items)
            row->setChecked(row->getArea() == area);
        // With a language chosen, the original sound can be set again, except that turning it off
        // stays locked while the meeting's setting forbids it.
        ui->open_original->setDisabled(false);
        ui->close_original->setDisabled(disableConfigOriginalChannel);
        selectedLanguageId = languageId;
        // closeOriginal carries over from one language to the next: if the original was off with
        // language 2, changing to 3 leaves it off and the slider hidden.
        showOriginalVoiceSlider(selectedLanguageId >= 1 && !closeOriginal);
        return;
    }
}

void TranslationDialog::on_sure_btn_clicked()
{
    Translate::TransLateAdapator* adaptor = Translate::TransLateAdapator::getInstance();
    // The slider is hidden in these cases, so the limit goes back to its middle value and a dialog
    // built later starts at 50.
    if (selectedLanguageId < 1 || closeOriginal)
        adaptor->setAudioCompressLimit(0.5f);
    // The last argument opens the channel right away, without waiting for the service's answer.
    // Language 2 with the original off, for example, is passed on as 2, true, true.
    adaptor->confirmTranslateSetting(selectedLanguageId, closeOriginal, true);
    // The dialog does not close itself here; that is left to whoever receives the signal.
    emit sigTranslateDialogClose();
}

void TranslationDialog::sliderValueChanged(int value)
{
    // Applied while the slider moves, not on confirmation. Its range of 0 to 100 becomes 0 to 1,
    // so 37 is sent as 0.37.
    Translate::TransLateAdapator::getInstance()->setAudioCompressLimit(float(value / 100.0));
}

void TranslationDialog::onTranslationConfMngmStatus(bool originalEnable, bool disable)
{
    closeOriginal = !originalEnable;
    disableConfigOriginalChannel = disable;
    // The second condition keeps the row locked after a click that closed the channel, even when
    // the meeting's setting allows the original to be turned off again.
    ui->close_original->setDisabled(disable || closeChannelChosen);
    ui->lb_forbid_close_audio->setVisible(disable);
}
