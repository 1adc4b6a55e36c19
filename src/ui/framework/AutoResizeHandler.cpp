/*
 * Static helpers without shared state, so no instance is needed to call them. A null widget is
 * accepted by both window helpers: nothing is moved, and the size test answers false.
 */
#include "ui/framework/AutoResizeHandler.h"

#include "ui/framework/ZkUiCompat.h"

#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QWidget>

AutoResizeHandler::AutoResizeHandler(QWidget* widget)
    : QObject(nullptr)
{
    Q_UNUSED(widget)
}

QString AutoResizeHandler::readStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = file.readAll();
    file.close();
    // The whole text is the lookup key; with no translation it comes back unchanged, decoded as
    // UTF-8.
    return QCoreApplication::translate("AutoResizeHandler", text.constData(), nullptr, -1);
}

void AutoResizeHandler::doAutoResize(QWidget* w, bool enable)
{
    if (!w || !enable || w->isMaximized() || w->isFullScreen())
        return;
    const QScreen* screen = ZkUiCompat::screenAt(w->pos());
    if (!screen)
        return;
    const QRect area = ZkUiCompat::screenGeometry(screen);
    // On a screen starting at x 1920 and 1920 wide, an 800 wide window goes to 1920 + 1120 / 2 =
    // 2480.
    w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

bool AutoResizeHandler::isOutScreen(const QWidget* w)
{
    const QScreen* screen = w ? ZkUiCompat::screen(w) : nullptr;
    if (!screen)
        return false;
    const QRect area = screen->availableGeometry();
    return w->width() > area.width() || w->height() > area.height();
}
