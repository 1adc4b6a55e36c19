/*
 * Builds a row of pause button, coloured info area and stop button, and passes the clicks of both
 * buttons on as signals of the strip. setupUi creates the widget tree once, and later calls change
 * only texts, pictures, colours, margins and positions in it. Both functions that change the info
 * text end in _fitText, so that the area follows the new text's width. The meeting number is also
 * kept apart from the label, because the pause notice takes its place there and resuming has to
 * bring it back.
 */
#include "share/ShareToolbarInfoWidget.h"

#include "ui/framework/ZkHDPIScaling.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The minimum width of 112 and the maximum height of 28 are two of the numbers behind the strip's
// initial size in setupUi.
ShareOperationButton* makeOperationButton(QWidget* parent, const char* name)
{
    auto* button = new ShareOperationButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    button->setMinimumWidth(112);
    button->setMaximumHeight(28);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* makeInfoIcon(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(12, 12);
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    // Scales a picture of whatever size to the fixed 12 by 12 label instead of cropping it.
    label->setScaledContents(true);
    return label;
}
} // namespace

// Expects a form without a layout. The widgets get parents inside the form, so Qt deletes them
// with it and the struct merely points at them.
void Ui_ShareToolbarInfoWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ShareToolbarInfoWidget"));
    // The width is the sum of the three minimum widths, 112 + 180 + 112 = 404, and the height is
    // the buttons' maximum of 28.
    form->resize(404, 28);
    form->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    form->setWindowTitle(QCoreApplication::translate("ShareToolbarInfoWidget", "Form"));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    shareToolbarInfoWidget = new QWidget(form);
    shareToolbarInfoWidget->setObjectName(QStringLiteral("shareToolbarInfoWidget"));
    // Without tracking, a widget gets mouse moves only while a button is held. The setting is not
    // inherited by children, so it is repeated on the nested containers and the icons.
    shareToolbarInfoWidget->setMouseTracking(true);
    horizontalLayout_4 = new QHBoxLayout(shareToolbarInfoWidget);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    pauseShareBtn = makeOperationButton(shareToolbarInfoWidget, "pauseShareBtn");
    horizontalLayout_4->addWidget(pauseShareBtn);

    shareToolbarMeetingInfoContainer = new QWidget(shareToolbarInfoWidget);
    shareToolbarMeetingInfoContainer->setObjectName(QStringLiteral("shareToolbarMeetingInfoContainer"));
    shareToolbarMeetingInfoContainer->setMinimumWidth(180);
    shareToolbarMeetingInfoContainer->setMouseTracking(true);
    shareToolbarMeetingInfoContainer->setAttribute(Qt::WA_StyledBackground);
    // A declaration without a selector also reaches child widgets, so the labels inside get the
    // same background.
    shareToolbarMeetingInfoContainer->setStyleSheet(QStringLiteral("background-color: #2394DC;"));
    horizontalLayout_5 = new QHBoxLayout(shareToolbarMeetingInfoContainer);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    // At the minimum width of 180 the margins leave 180 - 28 - 34 = 118 for the content; the icons
    // take 28 and the spacing 8, which leaves 82 for the number.
    horizontalLayout_5->setContentsMargins(28, 0, 34, 0);
    // The spacers at both ends add no width, as the side gaps come from the margins; they keep the
    // row at least 20 high.
    horizontalLayout_5->addItem(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    shareToolbarMeetingInfoWidget = new QWidget(shareToolbarMeetingInfoContainer);
    shareToolbarMeetingInfoWidget->setObjectName(QStringLiteral("shareToolbarMeetingInfoWidget"));
    shareToolbarMeetingInfoWidget->setMouseTracking(true);
    horizontalLayout_6 = new QHBoxLayout(shareToolbarMeetingInfoWidget);
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    horizontalLayout_6->setSpacing(8);
    horizontalLayout_6->setContentsMargins(0, 0, 0, 0);
    meetingInfoWidget = new QWidget(shareToolbarMeetingInfoWidget);
    meetingInfoWidget->setObjectName(QStringLiteral("meetingInfoWidget"));
    meetingInfoWidget->setMinimumSize(28, 0);
    // Fixes the width at 28, two icons of 12 plus the spacing of 4. 16777215 is Qt's largest
    // widget size, so the height stays unlimited.
    meetingInfoWidget->setMaximumSize(28, 16777215);
    meetingInfoWidget->setMouseTracking(true);
    meetingInfoHorizontalLayout = new QHBoxLayout(meetingInfoWidget);
    meetingInfoHorizontalLayout->setObjectName(QStringLiteral("meetingInfoHorizontalLayout"));
    meetingInfoHorizontalLayout->setSpacing(4);
    // In a strip 28 high, 8 above and 8 below leave exactly the 12 of an icon.
    meetingInfoHorizontalLayout->setContentsMargins(0, 8, 0, 8);
    networkInfoLabel = makeInfoIcon(meetingInfoWidget, "networkInfoLabel");
    securityInfoLabel = makeInfoIcon(meetingInfoWidget, "securityInfoLabel");
    // The lock picture is set once here, whereas the network icon gets its picture from
    // updateNetworkLevel.
    securityInfoLabel->setPixmap(QPixmap(QStringLiteral(":/icons/contentbar_lock.png")));
    meetingInfoHorizontalLayout->addWidget(networkInfoLabel);
    meetingInfoHorizontalLayout->addWidget(securityInfoLabel);
    meetingNumberLabel = new QLabel(shareToolbarMeetingInfoWidget);
    meetingNumberLabel->setObjectName(QStringLiteral("meetingNumberLabel"));
    meetingNumberLabel->setAlignment(Qt::AlignCenter);
    // Safe form: the number may come from a launch link or a caller; as rich
    // text its markup would be drawn.
    meetingNumberLabel->setTextFormat(Qt::PlainText);
    horizontalLayout_6->addWidget(meetingInfoWidget);
    horizontalLayout_6->addWidget(meetingNumberLabel);
    horizontalLayout_5->addWidget(shareToolbarMeetingInfoWidget);
    horizontalLayout_5->addItem(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_4->addWidget(shareToolbarMeetingInfoContainer);

    stopShareBtn = makeOperationButton(shareToolbarInfoWidget, "stopShareBtn");
    horizontalLayout_4->addWidget(stopShareBtn);
    // With this alignment the row keeps its own width and stays centred when the form is wider,
    // instead of being stretched.
    verticalLayout->addWidget(shareToolbarInfoWidget, 0, Qt::AlignHCenter);
}

ShareToolbarInfoWidget::ShareToolbarInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui_ShareToolbarInfoWidget)
{
    m_ui->setupUi(this);
    // Qt::SubWindow does not contain the Window bit, so a strip with a parent stays a child and is
    // placed in the parent's coordinates.
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::X11BypassWindowManagerHint);
    // Translucency needs a compositing window manager. The answer is taken once, here, so a later
    // change of compositing is not followed.
    setAttribute(Qt::WA_TranslucentBackground, ZkHDPIScaling::isWMCompositionEnable());
    // The label has a sheet of its own, so its font and white colour remain when
    // updateShareStateChanged replaces the container's sheet.
    m_ui->meetingNumberLabel->setStyleSheet(QStringLiteral("font:12px \"微软雅黑 Light\";color: #FFFFFF;"));
    // Signal is connected to signal, so the operation type reaches the strip's listeners
    // unchanged.
    connect(m_ui->pauseShareBtn, &ShareOperationButton::click, this, &ShareToolbarInfoWidget::pauseBtnClicked);
    connect(m_ui->stopShareBtn, &ShareOperationButton::click, this, &ShareToolbarInfoWidget::stopBtnClicked);
}

ShareToolbarInfoWidget::~ShareToolbarInfoWidget()
{
    // Frees the struct of pointers; the widgets go later, when the QWidget base deletes its
    // children.
    delete m_ui;
}

// The delegate remains the caller's: its protected destructor rules out deleting it through this
// pointer.
void ShareToolbarInfoWidget::addPauseDelegate(ShareOperationButtonClickResponseDelegate* delegate)
{
    m_ui->pauseShareBtn->addDelegate(delegate);
}

void ShareToolbarInfoWidget::updatePauseBtnOperationType(OperationType type)
{
    m_ui->pauseShareBtn->updateOperationType(type);
}

void ShareToolbarInfoWidget::updateStopBtnOperationType(OperationType type)
{
    m_ui->stopShareBtn->updateOperationType(type);
}

void ShareToolbarInfoWidget::updateShareStateChanged(bool paused)
{
    if (paused) {
        // Only the label is overwritten; m_meetingNumber keeps the number for the other branch.
        m_ui->meetingNumberLabel->setText(tr("您的屏幕共享已暂停"));
        m_ui->shareToolbarMeetingInfoContainer->setStyleSheet(QStringLiteral("background-color: #FFAD52;"));
    } else {
        m_ui->meetingNumberLabel->setText(m_meetingNumber);
        m_ui->shareToolbarMeetingInfoContainer->setStyleSheet(QStringLiteral("background-color: #2394DC;"));
    }
    _fitText();
}

// The constraint ties the widget around icons and number to its layout's size hint, so it grows
// and shrinks with the text. Setting the same constraint again changes nothing. adjustSize then
// resizes the label at once rather than at the next layout pass.
void ShareToolbarInfoWidget::_fitText()
{
    m_ui->horizontalLayout_6->setSizeConstraint(QLayout::SetFixedSize);
    m_ui->meetingNumberLabel->adjustSize();
}

// Hide and show have to alternate: a strip of 404 with a button of 112 becomes 292 when hidden and
// 404 again when shown. The hidden button keeps its width, which is what makes the way back add
// up.
void ShareToolbarInfoWidget::hidePauseBtn(bool hide)
{
    ShareOperationButton* button = m_ui->pauseShareBtn;
    button->setVisible(!hide);
    setFixedWidth(hide ? width() - button->width() : width() + button->width());
}

void ShareToolbarInfoWidget::updateMeetingNumber(QString number)
{
    // An unchanged number skips the relayout and leaves the shown text alone.
    if (number == m_meetingNumber)
        return;
    m_meetingNumber = number;
    m_ui->meetingNumberLabel->setText(number);
    _fitText();
}

void ShareToolbarInfoWidget::updateNetworkLevel(QString iconPath)
{
    m_networkIcon = iconPath;
    // A path that cannot be loaded gives a null pixmap, and the label then shows no icon.
    m_ui->networkInfoLabel->setPixmap(QPixmap(iconPath));
}

// Centres the strip below the anchor: for an anchor at x 100 and 600 wide, a strip of 404 lands at
// 100 + 300 - 202 = 198. The anchor's geometry is relative to its parent, or to the screen for a
// window, so strip and anchor must share one coordinate system.
void ShareToolbarInfoWidget::showAnchor(const QWidget* anchor)
{
    const QRect aligned =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignHCenter, size(), anchor->geometry());
    move(aligned.x(), aligned.top() + anchor->height());
    show();
}

// Replaces the 28 and 34 from setupUi; the top and bottom margins stay 0.
void ShareToolbarInfoWidget::setInfoContainerMargin(int left, int right)
{
    m_ui->horizontalLayout_5->setContentsMargins(left, 0, right, 0);
}

// The row's offset adds to the strip's own: y = -10 with flag false puts the strip at -10 and the
// row another 10 higher inside it. A negative y with flag true, or a positive one with flag false,
// leaves the row where it was.
void ShareToolbarInfoWidget::moveContainer(int y, bool flag)
{
    move(x(), y);
    if (flag && y >= 0)
        m_ui->shareToolbarInfoWidget->move(0, 0);
    else if (!flag && y <= 0)
        m_ui->shareToolbarInfoWidget->move(0, y);
}
