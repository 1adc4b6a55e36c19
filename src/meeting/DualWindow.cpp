/*
 * Shows one video cell in a frameless window with its own title bar. The cell sits in a layout on
 * a tool window, and a separate container is made for the video area. The Multi type behaves
 * differently: it has no close button, shrinks instead of minimizing and adds a suffix to its
 * title. The flag m_shrunk links showMinimized, showMaximized and the title bar's buttons. Closing
 * is only requested by signal, until takeClose lets it happen.
 */
#include "meeting/DualWindow.h"

#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkPeerText.h"
#include "meeting/MeetingLayout.h"
#include "ui/framework/BaseTitleBar.h"
#include "video/VideoCell.h"
#include "video/ZkContainerWidget.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kDualDefaultWidth = 960;
constexpr int kDualDefaultHeight = 570;
constexpr int kDualTitleBarHeight = 30;
// The largest size Qt allows a widget, so setting it as maximum lifts the upper limit.
constexpr int kDualMaxSize = 16777215;
} // namespace

DualWindow::DualWindow(QWidget* parent, DualWindowType type, int faceMode)
    : BaseFramelessWidget(parent)
    , m_faceMode(faceMode)
{
    setWindowType(type);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DualWindow"));
    resize(kDualDefaultWidth, kDualDefaultHeight);
    setMinimumSize(kDualDefaultWidth, kDualDefaultHeight);
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBar = new BaseTitleBar(this);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setFixedHeight(kDualTitleBarHeight);
    m_videoHolder = new QWidget(this);
    m_videoHolder->setObjectName(QStringLiteral("videoHolder"));
    m_verticalLayout->addWidget(m_titleBar);
    m_verticalLayout->addWidget(m_videoHolder, 1);
    setWindowTitle(tr("Form"));

    ZkFL::FramelessAttributes attributes = framelessAttributes();
    attributes |= ZkFL::Resizable | ZkFL::DblClkToMax;
    attributes &= ~ZkFL::FramelessAttributes(ZkFL::Effect);
    setFramelessAttributes(attributes);
    setTitleBar(m_titleBar, true);
    setWindowTitle(UIConfig::getInstance()->getAppName());
    setBackgroundColor(QColor(QStringLiteral("#FF0F121A")));
    setContentContainer(m_videoHolder);
    setTitleBarColor(QColor(36, 41, 54, 255));
    const int shadow = shadowOffset();
    // The shadow lies inside the window's edges, so the minimum grows by it on both sides: with an
    // offset of 10, 960 by 570 becomes 980 by 590.
    setMinimumSize(minimumWidth() + 2 * shadow, minimumHeight() + 2 * shadow);

    ZkContainerWidget* container = ZkContainerWidget::createContainer(m_videoHolder, nullptr);
    m_toolWindow = ZkContainerWidget::createToolWindow(this, false);
    m_layout = new MeetingLayout(nullptr, 0);
    m_toolWindow->setLayout(m_layout);
    auto* holderLayout = new QHBoxLayout(m_videoHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    holderLayout->addWidget(m_toolWindow);
    m_toolWindow->setProperty(VideoCell::kProxyProperty, QVariant::fromValue<QWidget*>(container));

    if (m_type == Multi) {
        m_titleBar->setActionVisible(BaseTitleBar::Close, false);
        QTimer::singleShot(10, this, &DualWindow::resizeDefaultSize);
        connect(m_titleBar, &BaseTitleBar::maximizedChanged, this, &DualWindow::onWindowMaximized);
    } else {
        connect(m_titleBar, &BaseTitleBar::minimizedChanged, this, &DualWindow::sigMinimizedChanged);
    }
}

void DualWindow::onCloseAction()
{
    // The title bar's close button: the handler decides, the window stays.
    emit sigCloseAction(true);
}

DualWindow::~DualWindow()
{
    // The cell is marked for recycling here, not deleted.
    if (m_cell)
        m_cell->setRecycle(true);
}

void DualWindow::setWindowType(DualWindowType type)
{
    m_type = type;
    if (type == Multi)
        setWindowFlag(Qt::Tool, true);
}

void DualWindow::setVideoCell(VideoCell* cell)
{
    if (cell == m_cell)
        return;
    // Empties the layout before the new cell goes in. takeAt hands over the layout item, which
    // must be deleted here; the cell itself survives that. The cell about to be shown is spared
    // from recycling.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        VideoCell* old = MeetingLayout::valueAt(item);
        delete item;
        if (old && old != cell)
            old->setRecycle(true);
    }
    m_cell = cell;
    // Null is a valid argument and leaves the window without a cell.
    if (!cell)
        return;
    cell->setFocusActiveSpeaker(false);
    cell->setAudioNameViewVisible(m_type != Multi);
    cell->setDualWindowState(true);
    m_layout->addWidget(cell);
    m_layout->setFaceMode(m_faceMode);
    cell->show();
    cell->updateVisible();
}

void DualWindow::setTitle(const QString& title)
{
    m_title = title;
    _applyTitle();
}

QString DualWindow::shownTitle() const
{
    return m_titleBar->title();
}

void DualWindow::_applyTitle()
{
    // Multi windows shorten the name, not the suffix. With a title width of 200 and a suffix of
    // 60, the name gets 140; qMax keeps the room from going negative in a very narrow bar. The
    // result depends on the width, so the title is applied again after shrinking and restoring.
    if (m_type != Multi) {
        m_titleBar->setTitle(m_title);
        return;
    }
    const QString suffix = tr("的共享");
    const QFontMetrics metrics(m_titleBar->titleFont());
    const int room = m_titleBar->titleWidth() - metrics.horizontalAdvance(suffix);
    // Safe form: whose share it is stands in an isolate, so that a right-to-left
    // name cannot reorder the suffix after it.
    m_titleBar->setTitle(ZkPeerText::isolate(metrics.elidedText(m_title, Qt::ElideRight, qMax(0, room))) + suffix);
}

void DualWindow::setScreen(QScreen* screen)
{
    // The same screen again changes nothing, so a window which the user has moved there is not
    // pulled back to the centre.
    if (!screen || screen == m_screen)
        return;
    m_screen = screen;
    moveToScreenCenter(screen);
}

void DualWindow::setFaceMode(int mode)
{
    // Kept as well as applied, because setVideoCell sets the mode again for each new cell.
    m_faceMode = mode;
    m_layout->setFaceMode(mode);
}

bool DualWindow::isMinimized() const
{
    return m_titleBar->isMinimized();
}

void DualWindow::takeClose()
{
    // Must be set before close(), which runs closeEvent at once and would otherwise refuse and ask
    // the handler again.
    m_programmeClose = true;
    close();
}

QPoint DualWindow::videoHolderGlobalPos() const
{
    return m_videoHolder->mapToGlobal(QPoint(0, 0));
}

QWidget* DualWindow::videoTopLevelWidget() const
{
    return ZkContainerWidget::get(m_videoHolder);
}

void DualWindow::resizeDefaultSize()
{
    const int s = shadowOffset();
    if (m_type == Multi) {
        setResizeEnable(true);
        // With a shadow of 10 this gives 532 by 338, of which 512 by 318 is the visible window.
        const QSize size(2 * (s + 256), 2 * (s + 159));
        setMinimumSize(size);
        resize(size);
        setMaximumSize(kDualMaxSize, kDualMaxSize);
    } else {
        resize(minimumSize());
    }
}

void DualWindow::resizeMinimizedSize()
{
    const int s = shadowOffset();
    setResizeEnable(false);
    const QSize size(2 * (s + 120), 2 * s + 165);
    // The minimum has to drop first, since resize cannot go below it. With a shadow of 10 the
    // window becomes 260 by 185, of which 240 by 165 is visible.
    setMinimumSize(size);
    resize(size);
    setMaximumSize(kDualMaxSize, kDualMaxSize);
}

void DualWindow::showMinimized()
{
    if (m_type != Multi) {
        BaseFramelessWidget::showMinimized();
        return;
    }
    // A content window shrinks instead: it must stay in sight.
    if (isMaximized())
        showNormal();
    // Remembered because the window system knows nothing of this state; showMaximized reads it to
    // undo the shrinking.
    m_shrunk = true;
    m_titleBar->setActionVisible(BaseTitleBar::Minimized, false);
    resizeMinimizedSize();
    _applyTitle();
}

void DualWindow::showMaximized()
{
    // From the shrunken state, maximizing means one step back to the default size. Only a further
    // call really maximizes the window.
    if (m_type == Multi && m_shrunk) {
        m_shrunk = false;
        m_titleBar->setActionVisible(BaseTitleBar::Minimized, true);
        resizeDefaultSize();
        _applyTitle();
        return;
    }
    BaseFramelessWidget::showMaximized();
}

void DualWindow::showNormal()
{
    BaseFramelessWidget::showNormal();
}

void DualWindow::onWindowMaximized(bool maximized)
{
    // While shrunk, the minimize button is visible only if the window is maximized.
    if (m_shrunk)
        m_titleBar->setActionVisible(BaseTitleBar::Minimized, maximized);
}

void DualWindow::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    // Position and default size are applied on the first showing only, so later ones keep what the
    // user has set.
    if (m_type == Multi && !m_placedOnce) {
        m_placedOnce = true;
        move(m_initialPosition);
        resizeDefaultSize();
    }
    _applyTitle();
    // Put off until the event loop runs again, after this show event is done. The cell is looked
    // up then, as it may have changed or gone, and deleting the window cancels the call.
    QTimer::singleShot(0, this, [this] {
        if (m_cell)
            m_cell->show();
        if (QWidget* container = videoTopLevelWidget())
            container->raise();
    });
}

void DualWindow::closeEvent(QCloseEvent* event)
{
    if (m_programmeClose) {
        BaseFramelessWidget::closeEvent(event);
        return;
    }
    // Only the handler closes these windows; the window manager's close asks.
    event->ignore();
    // False tells the handler that the request did not come from the title bar's button, for which
    // onCloseAction sends true.
    emit sigCloseAction(false);
}

void DualWindow::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}
