/*
 * Draws a bubble with an arrow that shows a meeting's name, number, password and link and copies
 * the number or link. setMeetingInfo stores the data, fills the rows and chooses the window's
 * height by which rows are present. A press on a copy button goes through _copied, which hides the
 * popup, fills the clipboard, shows a toast and emits the signal. The arrow's position is computed
 * on each resize and shared by painting and by the mouse check that hides the popup.
 */
#include "meeting/features/InfoShow.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/ZkToast.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Measured in window coordinates: the arrow's tip is at y 20 and its base at y 30, where the
// bubble's body begins.
constexpr int kArrowWidth = 15;
constexpr int kArrowTop = 20;
constexpr int kBodyTop = 30;
} // namespace

// Holds pointers only; the widgets belong to the popup through their parents. The object names
// serve the style sheet and the automatic connection of the copy slots.
class Ui_info_show
{
public:
    QWidget* content = nullptr;
    QLabel* label_MeetingDisplay = nullptr;
    QWidget* contentWidget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* numWidget = nullptr;
    QLabel* label_MeetingNum = nullptr;
    QLabel* label_MeetingNumInfo = nullptr;
    QLabel* copy_number_icon = nullptr;
    QPushButton* pushButton_CopyNum = nullptr;
    QWidget* pwdWidget = nullptr;
    QLabel* label_Codenum = nullptr;
    QLabel* label_CodenumInfo = nullptr;
    QWidget* linkWidget = nullptr;
    QLabel* label_MeetingLink = nullptr;
    QLabel* label_MeetingLinkInfo = nullptr;
    QLabel* copy_link_icon = nullptr;
    QPushButton* pushButton_Copylink = nullptr;

    void setupUi(QWidget* popup)
    {
        popup->setObjectName(QStringLiteral("info_show"));
        popup->resize(360, 150);
        // These limits do double duty: the constructor reads them back as the heights with and
        // without a password row, 150 and 135.
        popup->setMaximumSize(360, 150);
        popup->setMinimumSize(360, 135);
        popup->setWindowTitle(QCoreApplication::translate("info_show", "Form"));
        auto* verticalLayout = new QVBoxLayout(popup);
        verticalLayout->setSpacing(0);
        // The body starts at y 30, so a top margin of 44 leaves 14 pixels between its upper edge
        // and the name.
        verticalLayout->setContentsMargins(0, 44, 0, 0);
        content = new QWidget(popup);
        content->setObjectName(QStringLiteral("content"));
        verticalLayout->addWidget(content);
        auto* verticalLayout_2 = new QVBoxLayout(content);
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(16, 0, 16, 15);
        label_MeetingDisplay = plain(new QLabel(content), "label_MeetingDisplay");
        label_MeetingDisplay->setFixedHeight(20);
        verticalLayout_2->addWidget(label_MeetingDisplay);
        contentWidget = new QWidget(content);
        contentWidget->setObjectName(QStringLiteral("contentWidget"));
        verticalLayout_2->addWidget(contentWidget);
        // Has to exist before the rows are made, because row() adds each one to its parent's
        // layout. It is kept as a member since the spacing changes with the rows shown.
        verticalLayout_3 = new QVBoxLayout(contentWidget);
        verticalLayout_3->setSpacing(4);
        verticalLayout_3->setContentsMargins(0, 10, 0, 0);

        numWidget = row(contentWidget, "numWidget");
        // The cast holds because row() gives each row a QHBoxLayout.
        auto* numRow = static_cast<QHBoxLayout*>(numWidget->layout());
        label_MeetingNum = caption(numWidget, "label_MeetingNum", QCoreApplication::translate("info_show", "会议号："));
        numRow->addWidget(label_MeetingNum);
        label_MeetingNumInfo = plain(new QLabel(numWidget), "label_MeetingNumInfo");
        label_MeetingNumInfo->setMinimumSize(71, 18);
        label_MeetingNumInfo->setFixedHeight(18);
        numRow->addWidget(label_MeetingNumInfo);
        numRow->addSpacing(2);
        copy_number_icon = icon(numWidget, "copy_number_icon");
        numRow->addWidget(copy_number_icon);
        pushButton_CopyNum = new QPushButton(QCoreApplication::translate("info_show", "复制会议号"), numWidget);
        pushButton_CopyNum->setObjectName(QStringLiteral("pushButton_CopyNum"));
        pushButton_CopyNum->setFixedHeight(18);
        numRow->addWidget(pushButton_CopyNum);
        numRow->addStretch();

        pwdWidget = row(contentWidget, "pwdWidget");
        label_Codenum = caption(pwdWidget, "label_Codenum", QCoreApplication::translate("info_show", "会议密码："));
        pwdWidget->layout()->addWidget(label_Codenum);
        label_CodenumInfo = plain(new QLabel(pwdWidget), "label_CodenumInfo");
        label_CodenumInfo->setFixedHeight(18);
        static_cast<QHBoxLayout*>(pwdWidget->layout())->addWidget(label_CodenumInfo, 1);

        linkWidget = row(contentWidget, "linkWidget");
        auto* linkRow = static_cast<QHBoxLayout*>(linkWidget->layout());
        label_MeetingLink = caption(linkWidget, "label_MeetingLink", QCoreApplication::translate("info_show", "会议链接："));
        linkRow->addWidget(label_MeetingLink);
        label_MeetingLinkInfo = plain(new QLabel(linkWidget), "label_MeetingLinkInfo");
        label_MeetingLinkInfo->setFixedHeight(18);
        linkRow->addWidget(label_MeetingLinkInfo, 1);
        linkRow->addSpacing(2);
        copy_link_icon = icon(linkWidget, "copy_link_icon");
        linkRow->addWidget(copy_link_icon);
        pushButton_Copylink = new QPushButton(QCoreApplication::translate("info_show", "复制链接"), linkWidget);
        pushButton_Copylink->setObjectName(QStringLiteral("pushButton_Copylink"));
        pushButton_Copylink->setFixedHeight(18);
        linkRow->addWidget(pushButton_Copylink);
        // Connects the two copy buttons to their slots by name, so it has to follow the naming
        // above.
        QMetaObject::connectSlotsByName(popup);
    }

private:
    // Names and links come from the service: never markup.
    static QLabel* plain(QLabel* label, const char* name)
    {
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    static QLabel* caption(QWidget* parent, const char* name, const QString& text)
    {
        QLabel* label = plain(new QLabel(text, parent), name);
        label->setMinimumSize(60, 18);
        return label;
    }
    static QLabel* icon(QWidget* parent, const char* name)
    {
        QLabel* label = plain(new QLabel(parent), name);
        label->setFixedSize(16, 16);
        return label;
    }
    // Adds the new row to the parent's layout itself, so the parent must already have one; the
    // order of the calls is the order on screen.
    static QWidget* row(QWidget* parent, const char* name)
    {
        auto* widget = new QWidget(parent);
        widget->setObjectName(QLatin1String(name));
        auto* layout = new QHBoxLayout(widget);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        parent->layout()->addWidget(widget);
        return widget;
    }
};

InfoShow::InfoShow(QWidget* parent) : QWidget(parent), m_ui(new Ui_info_show)
{
    m_ui->setupUi(this);
    const QString sheet = AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_Info.qss"));
    setStyleSheet(sheet);
    // As a tool window the popup is a window of its own although it has a parent, so it is not
    // clipped to the parent's area.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    const QPixmap copyIcon(QStringLiteral(":/res/meeting/bt_link_copy.png"));
    for (QLabel* icon : {m_ui->copy_number_icon, m_ui->copy_link_icon}) {
        // If the picture cannot be loaded, the icon labels stay empty and the text buttons still
        // work.
        if (!copyIcon.isNull())
            icon->setPixmap(copyIcon.scaled(icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Labels get no hover events by default; without this attribute eventFilter would not see
        // the pointer enter or leave the icons.
        icon->setAttribute(Qt::WA_Hover);
    }
    // Without tracking, move events arrive only while a button is held, and the popup would not
    // notice the pointer passing beside the arrow.
    setAttribute(Qt::WA_MouseTracking);
    for (QWidget* watched : std::initializer_list<QWidget*>{m_ui->copy_link_icon, m_ui->pushButton_Copylink,
                                                           m_ui->copy_number_icon, m_ui->pushButton_CopyNum})
        watched->installEventFilter(this);
    // Read before the first setFixedSize, which overwrites both the minimum and the maximum size.
    m_largest = maximumSize();
    m_smallest = minimumSize();
    if (!_linkRowAllowed())
        m_ui->linkWidget->hide();
}

InfoShow::~InfoShow()
{
    // Comes before the delete, since the widgets are reached through m_ui.
    for (QWidget* watched : std::initializer_list<QWidget*>{m_ui->copy_link_icon, m_ui->pushButton_Copylink,
                                                           m_ui->copy_number_icon, m_ui->pushButton_CopyNum})
        watched->removeEventFilter(this);
    delete m_ui;
}

// The link row is shown only when neither of these two customized editions is running.
bool InfoShow::_linkRowAllowed() const
{
    ConfigurationManager* config = ConfigurationManager::getInstance();
    return !config->isVelkiCustomized() && !config->isMivoCustomized();
}

// Each call starts again from one of the two stored sizes, so heights do not build up from call to
// call. With setupUi's limits, password and link give 150, a link alone 135, a password alone 150
// - 18 = 132, and neither 135 - 18 = 117.
void InfoShow::setMeetingInfo(const MeetingInfo& info)
{
    m_info = info;
    QLabel* name = m_ui->label_MeetingDisplay;
    // Only the label gets the shortened name; m_info keeps the full one.
    name->setText(name->fontMetrics().elidedText(info.name, Qt::ElideRight, name->width()));
    QLabel* number = m_ui->label_MeetingNumInfo;
    // Fixed to the width of the text, so that the copy icon follows the number directly. This also
    // replaces the minimum width from setupUi.
    number->setFixedWidth(ZkTools::horizontalAdvance(number->fontMetrics(), info.number));
    number->setText(info.number);
    if (!info.password.isEmpty()) {
        setFixedSize(m_largest);
        m_ui->pwdWidget->show();
        m_ui->verticalLayout_3->setSpacing(4);
        m_ui->label_CodenumInfo->setText(info.password);
    } else {
        setFixedSize(m_smallest);
        m_ui->pwdWidget->hide();
        // Fewer rows are spread further apart, 8 pixels instead of 4.
        m_ui->verticalLayout_3->setSpacing(8);
    }
    // An empty link and a link switched off by setLinkVisible are treated alike: no row, and a
    // window 18 pixels lower, the height of the row's widgets.
    if (!info.link.isEmpty() && m_linkVisible) {
        m_ui->linkWidget->setVisible(_linkRowAllowed());
        // The same method supplies the text for the clipboard, so the row shows what will be
        // copied, apart from the shortening.
        const QString link = copiedLink();
        QLabel* label = m_ui->label_MeetingLinkInfo;
        label->setText(label->fontMetrics().elidedText(link, Qt::ElideRight, label->width()));
    } else {
        setFixedSize(width(), height() - 18);
        m_ui->linkWidget->hide();
        m_ui->verticalLayout_3->setSpacing(8);
    }
    // For English the captions take the width of their own text plus 4 pixels, instead of the
    // minimum of 60 set for them.
    if (ZkApplicationObserver::instance()->currentLanguage().contains(QLatin1String("en"))) {
        for (QLabel* caption : {m_ui->label_MeetingNum, m_ui->label_Codenum, m_ui->label_MeetingLink})
            caption->setFixedWidth(ZkTools::horizontalAdvance(caption->fontMetrics(), caption->text()) + 4);
    }
    update();
}

void InfoShow::setLinkVisible(bool visible)
{
    // Remembered for later: while it is false, setMeetingInfo keeps the row hidden even when a
    // link is given.
    m_linkVisible = visible;
    if (visible) {
        m_ui->linkWidget->setVisible(_linkRowAllowed());
        return;
    }
    setFixedSize(width(), height() - 18);
    m_ui->linkWidget->hide();
    m_ui->verticalLayout_3->setSpacing(8);
}

// Links not marked final are converted by the SDK on each call and the result is not stored, so
// the display and the copy each ask anew.
QString InfoShow::copiedLink() const
{
    // A final link is the one the caller vouched for: copied as shown.
    if (m_info.linkIsFinal)
        return m_info.link;
    return KorvSdkAdaptor::getInstance()->convertUrlToCustomWithCK(m_info.link, false);
}

// Reacts to the press, not to the full click, so the number is copied and the popup hidden before
// the mouse button is released.
void InfoShow::on_pushButton_CopyNum_pressed()
{
    UILogImpl("UI", 2, "line: %d, func: %s", __LINE__, "on_pushButton_CopyNum_pressed");
    _copied(m_info.number, tr("云会议号已复制到剪切板中"), QStringLiteral("number"));
}

void InfoShow::on_pushButton_Copylink_pressed()
{
    UILogImpl("UI", 2, "line: %d, func: %s", __LINE__, "on_pushButton_Copylink_pressed");
    // Takes the link from copiedLink and not from the label, whose text may be shortened.
    _copied(copiedLink(), tr("入会链接已复制到剪切板中"), QStringLiteral("link"));
}

// Common end of both copy actions. The type, "number" or "link", tells receivers of the signal
// which one it was.
void InfoShow::_copied(const QString& text, const QString& toast, const QString& type)
{
    hide();
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Shown on the parent widget, as the popup itself is already hidden.
    ZkToast::instance()->showCustomToast(toast, parentWidget(), ZkToast::Top, QStringLiteral("#4A4A4A"),
                                         QStringLiteral("white"));
    emit sigCopyFinished(text, type);
}

// Changes the cursor only and lets every event pass on, so the buttons still receive their
// presses. The cursor is set on the popup and applies to children that have none of their own.
bool InfoShow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::HoverEnter)
        setCursor(Qt::PointingHandCursor);
    else if (event->type() == QEvent::HoverLeave)
        setCursor(Qt::ArrowCursor);
    return QObject::eventFilter(watched, event);
}

void InfoShow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->localPos().toPoint();
    // Hides the popup once the pointer is above the body and beside the arrow. For a width of 360
    // and no offset the arrow covers x 172 to 187: a pointer at (180, 25) keeps the popup open,
    // one at (100, 25) hides it.
    if (at.y() < kBodyTop && (at.x() < m_arrowX || at.x() > m_arrowX + kArrowWidth)) {
        UILogImpl("UI", 3, "%s", "will hide info_show");
        hide();
    }
    QWidget::mouseMoveEvent(event);
}

void InfoShow::resizeEvent(QResizeEvent* event)
{
    // Centres the arrow and then shifts it by m_offset: (360 - 15) / 2 is 172 in whole numbers. A
    // change of the offset alone moves the arrow only at the next resize.
    m_arrowX = m_offset + (width() - kArrowWidth) / 2;
    QWidget::resizeEvent(event);
}

void InfoShow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

// Joins a rounded body, from y 30 to the bottom edge, and a triangle standing on it. With the
// arrow at 172 the corners are (172, 30), (179, 20) and (187, 30); 15 / 2 is cut to 7, so the tip
// is half a pixel left of the middle.
QPainterPath InfoShow::_bubble() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0, kBodyTop, width(), height() - kBodyTop), 5, 5);
    QPolygonF arrow;
    arrow << QPointF(m_arrowX, kBodyTop) << QPointF(m_arrowX + kArrowWidth / 2, kArrowTop)
          << QPointF(m_arrowX + kArrowWidth, kBodyTop);
    path.addPolygon(arrow);
    path.setFillRule(Qt::WindingFill);
    return path;
}

void InfoShow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // No outline is drawn, so no line appears where the arrow meets the body.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The window's background is translucent, so only this shape is filled and the strip beside
    // the arrow lets the content behind show through.
    painter.drawPath(_bubble());
}
