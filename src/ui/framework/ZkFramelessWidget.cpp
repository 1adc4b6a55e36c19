/*
 * Joins a QWidget to the frameless helper it inherits through the wrapper. General events, native
 * events and painting reach the helper before QWidget. State changes go through IZkUiCompat; all
 * but minimising first refresh the helper's effect state. setTitleBar is the step that makes this
 * widget the helper's hoster.
 */
#include "ui/framework/ZkFramelessWidget.h"

#include "ui/framework/IZkUiCompat.h"
#include "ui/framework/ZkFramelessHelper.h"

ZkFramelessWidget::ZkFramelessWidget(QWidget* parent)
    : QWidget(parent)
    , ZkFramelessHosterWrapper(parent)
{
}

ZkFramelessWidget::~ZkFramelessWidget() = default;

void ZkFramelessWidget::setTitleBar(QWidget* titleBar)
{
    // The hoster is set first, so the helper already knows its window when the title bar arrives.
    m_helper->setHoster(this);
    m_helper->setTitleBar(titleBar);
}

void ZkFramelessWidget::setFramelessStyleSheet(const QString& path)
{
    ZkFramelessHosterWrapper::setFramelessStyleSheet(path);
    setStyleSheet(readStyleSheet(path));
}

int ZkFramelessWidget::contentWidth() const
{
    const QMargins margins = contentsMargins();
    // With a width of 800 and side margins of 10 each, the content is 780 wide.
    return width() - margins.left() - margins.right();
}

int ZkFramelessWidget::contentHeight() const
{
    const QMargins margins = contentsMargins();
    return height() - margins.top() - margins.bottom();
}

void ZkFramelessWidget::activateWindow()
{
    // Activation asks for keyboard focus and need not restack the window, so it is raised as well.
    raise();
    QWidget::activateWindow();
}

bool ZkFramelessWidget::isTestResizing() const
{
    return m_helper->isTestResizing();
}

bool ZkFramelessWidget::isMoving() const
{
    return m_helper->isMoving();
}

void ZkFramelessWidget::showMinimized()
{
    IZkUiCompat::showMinimized(this);
}

// QWidget's own showMaximized is not virtual: a call through a QWidget pointer runs Qt's version
// and skips the effect refresh. The same holds for showNormal and showFullScreen.
void ZkFramelessWidget::showMaximized()
{
    m_helper->refreshEffectState(false);
    IZkUiCompat::showMaximized(this);
}

void ZkFramelessWidget::showNormal()
{
    m_helper->refreshEffectState(true);
    IZkUiCompat::showNormal(this);
}

void ZkFramelessWidget::showFullScreen()
{
    m_helper->refreshEffectState(false);
    IZkUiCompat::showFullScreen(this);
}

bool ZkFramelessWidget::event(QEvent* e)
{
    // True from the helper ends the handling, and QWidget never sees the event.
    if (m_helper->handleHosterEvent(e))
        return true;
    return QWidget::event(e);
}

void ZkFramelessWidget::paintEvent(QPaintEvent* e)
{
    m_helper->drawEffect();
    QWidget::paintEvent(e);
}

bool ZkFramelessWidget::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    if (m_helper->nativeEvent(eventType, message, result))
        return true;
    return QWidget::nativeEvent(eventType, message, result);
}
