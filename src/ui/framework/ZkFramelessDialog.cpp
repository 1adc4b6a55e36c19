/*
 * Connects a QDialog to the frameless engine: the show calls for maximised, normal and full screen
 * switch the drawn effect before Qt changes the window state, painting draws the effect first, and
 * native events are offered to the engine before QDialog.
 */
#include "ui/framework/ZkFramelessDialog.h"

#include "ui/framework/ZkFramelessHelper.h"

ZkFramelessDialog::ZkFramelessDialog(QWidget* parent)
    : QDialog(parent)
    , ZkFramelessHosterWrapper(parent)
{
    setFramelessAttributes(framelessAttributes()
                           & ~(ZkFL::Resizable | ZkFL::DblClkToMax | ZkFL::WMMaximizedFullScreen));
}

ZkFramelessDialog::~ZkFramelessDialog() = default;

int ZkFramelessDialog::exec()
{
    // A modal dialog is dragged by the dialog base itself, not by the engine.
    setFramelessAttribute(ZkFL::Moveable, false);
    return QDialog::exec();
}

void ZkFramelessDialog::setTitleBar(QWidget* titleBar)
{
    // The hoster comes first, because setting the title bar refreshes the effect, which changes no
    // widget while there is no hoster.
    m_helper->setHoster(this);
    m_helper->setTitleBar(titleBar);
}

void ZkFramelessDialog::setFramelessStyleSheet(const QString& path)
{
    ZkFramelessHosterWrapper::setFramelessStyleSheet(path);
    setStyleSheet(readStyleSheet(path));
}

void ZkFramelessDialog::showMinimized()
{
    // Qualified, since a plain call would come back to this override.
    QWidget::showMinimized();
}

void ZkFramelessDialog::showMaximized()
{
    // Drops the margins and rounded corners before the window fills the screen.
    m_helper->refreshEffectState(false);
    QWidget::showMaximized();
}

void ZkFramelessDialog::showNormal()
{
    m_helper->refreshEffectState(true);
    QWidget::showNormal();
}

void ZkFramelessDialog::showFullScreen()
{
    m_helper->refreshEffectState(false);
    QWidget::showFullScreen();
}

void ZkFramelessDialog::paintEvent(QPaintEvent* e)
{
    m_helper->drawEffect();
    QDialog::paintEvent(e);
}

bool ZkFramelessDialog::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    if (m_helper->nativeEvent(eventType, message, result))
        return true;
    return QDialog::nativeEvent(eventType, message, result);
}
