/*
 * Shows an interpreter's language pair in two views: a dialog that asks for confirmation, and a
 * two-sided switch that picks the language spoken into. Both take a state through setData, keep a
 * copy of it, look up the pair with findPair and fill their names and flags from the result. The
 * dialog emits its copy when the button is clicked, and the switch compares a press with the ids
 * in its copy and emits the new id if the side changes. Call setData before relying on either
 * signal, since until then the copies are default-constructed and the labels hold fixed texts.
 */
#include "meeting/features/TranslatorDialog.h"

#include "app/ZkApplicationObserver.h"
#include "meeting/features/TransLateAdapator.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Ends in a slash because the image name is appended directly to it.
const char kPairFlagFolder[] = ":res/meeting/tranlate/";

// Builds a flag and a name side by side and returns them through the two pointer references; the
// frame owns both labels. maxWidth also selects the layout: above 0 it caps the width and drops
// the margins, while 0 means no cap and margins of 7. With side 18 and maxWidth 0 the height is 7
// + 18 + 7 = 32, the height the dialog fixes for its frames.
QFrame* languageFrame(QWidget* parent, const char* name, QLabel*& image, QLabel*& label, const char* imageName,
                      const char* labelName, int side, int maxWidth)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    if (maxWidth > 0)
        frame->setMaximumWidth(maxWidth);
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(maxWidth > 0 ? 4 : 8);
    row->setContentsMargins(maxWidth > 0 ? 0 : 7, maxWidth > 0 ? 0 : 7, 0, maxWidth > 0 ? 0 : 7);
    image = new QLabel(frame);
    image->setObjectName(QLatin1String(imageName));
    image->setFixedSize(side, side);
    // Scales whatever pixmap is set later to the fixed square, so flag files need not have this
    // size.
    image->setScaledContents(true);
    label = new QLabel(frame);
    label->setObjectName(QLatin1String(labelName));
    // Names come from the state, so a name that looks like markup is shown literally instead of
    // being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(image);
    row->addWidget(label);
    row->addStretch();
    return frame;
}
} // namespace

namespace Translate {

// Runs through the whole list without stopping, so among entries with the same id the last one
// wins. The two tests are independent: if both ids of the state are equal, the same entry fills
// both results. An id that isn't found leaves the caller's object as it was, which is why the
// callers pass freshly constructed ones.
void findPair(const TranlationSource& state, Language& first, Language& second)
{
    for (const Language& language : state.languages) {
        if (language.id == state.originalLanguageId)
            first = language;
        if (language.id == state.translateLanguageId)
            second = language;
    }
}

// Compares the exact code, so "zh_CN" gives the Chinese name and any other value, "zh_TW"
// included, the English one. An empty name gives an empty label.
QString shownName(const Language& language)
{
    const bool chinese = ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("zh_CN");
    return QString::fromStdString(chinese ? language.chineseName : language.englishName);
}

} // namespace Translate

// Holds pointers to widgets that belong to the form's object tree. They are null until setupUi has
// run.
struct Ui_TranslatorDialog
{
    QFrame* frame = nullptr;
    QLabel* title_label = nullptr;
    QLabel* desc_label = nullptr;
    QFrame* original_frame = nullptr;
    QLabel* original_image = nullptr;
    QLabel* original_label = nullptr;
    QLabel* switch_label = nullptr;
    QFrame* translate_frame = nullptr;
    QLabel* translate_image = nullptr;
    QLabel* translate_label = nullptr;
    QPushButton* sure_button = nullptr;

    void setupUi(QDialog* form)
    {
        form->setObjectName(QStringLiteral("TranslatorDialog"));
        form->resize(438, 228);
        auto* outer = new QVBoxLayout(form);
        // Leaves a transparent rim of 10 pixels around the frame, as wide as the blur radius of
        // the shadow set in the constructor; a smaller margin would cut the shadow off.
        outer->setContentsMargins(10, 10, 10, 10);
        frame = new QFrame(form);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        outer->addWidget(frame);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 8, 0, 0);
        layout->setSpacing(0);
        auto* widget_2 = new QWidget(frame);
        widget_2->setObjectName(QStringLiteral("widget_2"));
        widget_2->setFixedHeight(22);
        auto* titleLayout = new QVBoxLayout(widget_2);
        titleLayout->setContentsMargins(0, 0, 0, 0);
        titleLayout->setSpacing(0);
        title_label = new QLabel(widget_2);
        title_label->setObjectName(QStringLiteral("title_label"));
        title_label->setAlignment(Qt::AlignCenter);
        titleLayout->addWidget(title_label);
        auto* line = new QFrame(widget_2);
        line->setObjectName(QStringLiteral("line_label"));
        line->setFixedHeight(1);
        titleLayout->addWidget(line);
        layout->addWidget(widget_2);
        auto* widget = new QWidget(frame);
        widget->setObjectName(QStringLiteral("widget"));
        auto* content = new QVBoxLayout(widget);
        content->setContentsMargins(20, 20, 20, 24);
        content->setSpacing(16);
        desc_label = new QLabel(widget);
        desc_label->setObjectName(QStringLiteral("desc_label"));
        content->addWidget(desc_label);
        auto* pair = new QHBoxLayout();
        original_frame = languageFrame(widget, "original_frame", original_image, original_label, "original_image",
                                       "original_label", 18, 0);
        original_frame->setFixedHeight(32);
        switch_label = new QLabel(widget);
        switch_label->setObjectName(QStringLiteral("switch_label"));
        switch_label->setFixedSize(16, 16);
        switch_label->setScaledContents(true);
        translate_frame = languageFrame(widget, "translate_frame", translate_image, translate_label,
                                        "translate_image", "translate_label", 18, 0);
        translate_frame->setFixedHeight(32);
        // 170, 40 and 170 are stretch factors, not pixels: both languages get equal shares of the
        // row and the arrow a smaller one.
        pair->addWidget(original_frame, 170);
        pair->addWidget(switch_label, 40, Qt::AlignCenter);
        pair->addWidget(translate_frame, 170);
        content->addLayout(pair);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        sure_button = new QPushButton(widget);
        // This name is part of the wiring: connectSlotsByName pairs it with
        // on_sure_button_clicked, so renaming either one alone disconnects the button.
        sure_button->setObjectName(QStringLiteral("sure_button"));
        sure_button->setFixedSize(80, 32);
        buttons->addWidget(sure_button);
        content->addLayout(buttons);
        layout->addWidget(widget);
        // The context equals the class name, so these texts and those passed to tr in the class
        // share one translation context. The two language names stand until setData replaces them.
        title_label->setText(QCoreApplication::translate("TranslatorDialog", "同声传译"));
        desc_label->setText(QCoreApplication::translate("TranslatorDialog", "管理员已经指定您为传译员"));
        original_label->setText(QCoreApplication::translate("TranslatorDialog", "英语"));
        translate_label->setText(QCoreApplication::translate("TranslatorDialog", "中文"));
        sure_button->setText(QCoreApplication::translate("TranslatorDialog", "确认"));
        // Has to come after the button is created, named and placed under the form, because it
        // searches the form's existing children.
        QMetaObject::connectSlotsByName(form);
    }
};

TranslatorDialog::TranslatorDialog(QWidget* parent)
    : FramelessDialog(parent, false, false)
    , ui(new Ui_TranslatorDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("同声传译"));
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_TranslatorDialog.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    // Replaces the whole set of window flags, including those the base class may have set, so a
    // flag that is needed must be listed here.
    setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    ui->switch_label->setPixmap(QPixmap(QStringLiteral(":res/meeting/tranlate/switch1.png")));
    // setGraphicsEffect hands the shadow to the frame, which deletes it. Alpha 0x4D is 77 of 255,
    // about 30 % black.
    auto* shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(10);
    ui->frame->setGraphicsEffect(shadow);
    QFont font = ui->desc_label->font();
    // 87 is QFont::Black on Qt 5's weight scale of 0 to 99.
    font.setWeight(87);
    ui->desc_label->setFont(font);
}

TranslatorDialog::~TranslatorDialog()
{
    // Frees just the struct of pointers; the widgets are deleted afterwards as children of the
    // dialog.
    delete ui;
}

// Returns an empty string if the file can't be opened, which leaves the dialog without a sheet of
// its own. Without a matching translation, tr returns the file's text itself, read as UTF-8.
QString TranslatorDialog::readStyleSheet(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A translation may replace the whole sheet.
    return tr(file.readAll().constData());
}

void TranslatorDialog::setData(const Translate::TranlationSource& state)
{
    // Kept as a copy, so the confirmation returns this state even if the caller's object changes
    // meanwhile.
    translation = state;
    Translate::Language first;
    Translate::Language second;
    Translate::findPair(state, first, second);
    ui->original_label->setText(Translate::shownName(first));
    ui->translate_label->setText(Translate::shownName(second));
    // The path is stored apart from the pixmap: if the file can't be loaded, the label shows no
    // flag but the path can still be read.
    m_originalFlag = QLatin1String(kPairFlagFolder) + Translate::TransLateAdapator::getImageName(first);
    m_translateFlag = QLatin1String(kPairFlagFolder) + Translate::TransLateAdapator::getImageName(second);
    ui->original_image->setPixmap(QPixmap(m_originalFlag));
    ui->translate_image->setPixmap(QPixmap(m_translateFlag));
}

QString TranslatorDialog::originalText() const
{
    return ui->original_label->text();
}

QString TranslatorDialog::translateText() const
{
    return ui->translate_label->text();
}

QWidget* TranslatorDialog::sureButton() const
{
    return ui->sure_button;
}

// Connected by name in setupUi. Emits the state of the last setData and leaves closing the dialog
// to others; directly connected slots receive a reference to the member, not a copy.
void TranslatorDialog::on_sure_button_clicked()
{
    emit sigSureTranslate(translation);
}

// The switch

struct Ui_TranslatePassView
{
    QFrame* frame = nullptr;
    QFrame* left_frame = nullptr;
    QLabel* left_image = nullptr;
    QLabel* left_label = nullptr;
    QLabel* switch_label = nullptr;
    QFrame* right_frame = nullptr;
    QLabel* right_image = nullptr;
    QLabel* right_label = nullptr;

    void setupUi(QWidget* form)
    {
        form->setObjectName(QStringLiteral("TranslatePassView"));
        form->resize(194, 36);
        frame = new QFrame(form);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        // Placed by hand at the origin, without a layout on the form, so the frame keeps this size
        // if the form is resized. Of its 194 pixels the side margins take 8 + 8, leaving 178, the
        // sum of the stretch factors 80, 18 and 80 below.
        frame->setGeometry(0, 0, 194, 36);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(8, 6, 8, 6);
        row->setSpacing(0);
        left_frame = languageFrame(frame, "left_frame", left_image, left_label, "left_image", "left_label", 16, 80);
        switch_label = new QLabel(frame);
        switch_label->setObjectName(QStringLiteral("switch_label"));
        switch_label->setFixedSize(10, 10);
        switch_label->setScaledContents(true);
        right_frame =
            languageFrame(frame, "right_frame", right_image, right_label, "right_image", "right_label", 16, 80);
        row->addWidget(left_frame, 80);
        row->addWidget(switch_label, 18, Qt::AlignCenter);
        row->addWidget(right_frame, 80);
        left_label->setText(QCoreApplication::translate("TranslatePassView", "英语"));
        right_label->setText(QCoreApplication::translate("TranslatePassView", "中文"));
    }
};

TranslatePassView::TranslatePassView(QWidget* parent)
    : BaseWidget(parent, true, true)
    , ui(new Ui_TranslatePassView)
{
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_TranslatePassView.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    ui->switch_label->setPixmap(QPixmap(QStringLiteral(":res/meeting/tranlate/switch9.png")));
    // The second language is the one spoken into until a press says otherwise.
    QFont bold = ui->left_label->font();
    // 75 is QFont::Bold in Qt 5. The font is taken from the left label and changed in a copy, so
    // the left one keeps its weight.
    bold.setWeight(75);
    ui->right_label->setFont(bold);
}

TranslatePassView::~TranslatePassView()
{
    delete ui;
}

QFrame* TranslatePassView::leftFrame() const
{
    return ui->left_frame;
}

QFrame* TranslatePassView::rightFrame() const
{
    return ui->right_frame;
}

QString TranslatePassView::leftText() const
{
    return ui->left_label->text();
}

QString TranslatePassView::rightText() const
{
    return ui->right_label->text();
}

// Besides filling the labels, this supplies the two ids that mousePressEvent compares with, and it
// makes the second language current without emitting a signal.
void TranslatePassView::setData(const Translate::TranlationSource& state)
{
    translation = state;
    currentLanguageId = state.translateLanguageId;
    Translate::Language first;
    Translate::Language second;
    Translate::findPair(state, first, second);
    ui->left_label->setText(Translate::shownName(first));
    ui->right_label->setText(Translate::shownName(second));
    ui->left_image->setPixmap(
        QPixmap(QLatin1String(kPairFlagFolder) + Translate::TransLateAdapator::getImageName(first)));
    ui->right_image->setPixmap(
        QPixmap(QLatin1String(kPairFlagFolder) + Translate::TransLateAdapator::getImageName(second)));
}

// Works on positions, not on child widgets: the labels and frames ignore presses, so Qt passes
// them up to here. Any mouse button counts, and a press on the arrow between the sides does
// nothing. With the pair 1 and 2 and 2 current, a press on the left emits 1, a second one there
// emits nothing, and a press on the right emits 2.
void TranslatePassView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->pos();
    // The frames sit inside "frame", which fills the switch from its origin.
    const auto inside = [this, at](QFrame* side) { return side->geometry().translated(ui->frame->pos()).contains(at); };
    if (inside(ui->left_frame)) {
        if (currentLanguageId == translation.originalLanguageId)
            return;
        // The id and the look change before the signal, so a slot that asks for currentLanguage()
        // already gets the new value.
        currentLanguageId = translation.originalLanguageId;
        _markCurrent(true);
        emit sigToLanguageIdChanged(translation.originalLanguageId);
        return;
    }
    if (inside(ui->right_frame) && currentLanguageId != translation.translateLanguageId) {
        currentLanguageId = translation.translateLanguageId;
        _markCurrent(false);
        emit sigToLanguageIdChanged(translation.translateLanguageId);
    }
}

void TranslatePassView::_markCurrent(bool first)
{
    // The chosen side blue, the other dark, whichever it is.
    const QString chosen = QStringLiteral("{background:#3876FF} #%1:hover{background:#3876FF}");
    const QString other = QStringLiteral("{background:#2C2D3B} #%1:hover{background:#3B518F}");
    const QString left = QStringLiteral("left_frame");
    const QString right = QStringLiteral("right_frame");
    // arg binds tighter than +, so it fills the %1 of the hover rule while the first selector is
    // put together here. The left side becomes "#left_frame{background:...}
    // #left_frame:hover{background:...}". Selecting by name keeps the colour off the labels
    // inside.
    ui->left_frame->setStyleSheet(QLatin1Char('#') + left + (first ? chosen : other).arg(left));
    ui->right_frame->setStyleSheet(QLatin1Char('#') + right + (first ? other : chosen).arg(right));
    QFont leftFont = ui->left_label->font();
    // Both fonts start from the left label, so the two sides differ in weight alone: 75 for the
    // chosen one, 50 (normal) for the other.
    QFont rightFont = leftFont;
    leftFont.setWeight(first ? 75 : 50);
    rightFont.setWeight(first ? 50 : 75);
    ui->left_label->setFont(leftFont);
    ui->right_label->setFont(rightFont);
    ui->switch_label->setPixmap(QPixmap(first ? QStringLiteral(":res/meeting/tranlate/switch7.png")
                                              : QStringLiteral(":res/meeting/tranlate/switch9.png")));
}
