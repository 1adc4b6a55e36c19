#include "shell/ZkFirstShowWatchdog.h"

#include "app/UILog.h"
#include "app/ZkMessageLog.h"
#include "ui/framework/ZkRasterWindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {
bool onScreen(const QWidget* widget)
{
    const QWindow* native = widget->windowHandle();
    return widget->isVisible() && native && native->isExposed();
}
} // namespace

ZkFirstShowWatchdog* ZkFirstShowWatchdog::watch(QWidget* window, int delayMs)
{
    return new ZkFirstShowWatchdog(window, delayMs);
}

bool ZkFirstShowWatchdog::anyWindowOnScreen()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* widget) { return onScreen(widget); });
}

ZkFirstShowWatchdog::ZkFirstShowWatchdog(QWidget* window, int delayMs)
    : QObject(QCoreApplication::instance()), m_window(window), m_delayMs(delayMs)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ZkFirstShowWatchdog::_check);
    m_sinceShow.start();
    if (!window) {
        _end();
        return;
    }
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &ZkFirstShowWatchdog::_end);
    m_timer->start(m_delayMs);
}

bool ZkFirstShowWatchdog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // Painted on screen once: the user has seen it, and may have closed
        // it to the tray since.
        if (event->type() == QEvent::Paint && onScreen(m_window))
            m_seen = true;
        // A window the user or the program closes is not brought back.
        if (event->type() == QEvent::Close) {
            QTimer::singleShot(0, this, [this] {
                if (!m_window || !m_window->isVisible())
                    _end();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ZkFirstShowWatchdog::_check()
{
    // A window minimised is off screen on purpose.
    if (!m_window || onScreen(m_window) || m_window->isMinimized()) {
        _end();
        return;
    }
    if (!m_window->isVisible()) {
        // Hidden by the client on its way to another window (a meeting, the
        // home window): once that one is up, the watch is over. A sign-in
        // with a link hides it while the server answers, so it is not shown
        // again; the user is told where it is when nothing comes.
        if (m_seen || anyWindowOnScreen()) {
            _end();
        } else if (++m_hiddenChecks < 2) {
            m_timer->start(m_delayMs);
        } else {
            _giveUp(QStringLiteral("start-up watchdog: no window of the client is on screen %1 s after the sign-in "
                                   "window was shown: the client hid it, and nothing came in its place; starting the "
                                   "client again brings it back")
                        .arg(m_sinceShow.elapsed() / 1000));
        }
        return;
    }
    if (!m_shownAgain) {
        _showAgain();
        return;
    }
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    _giveUp(QStringLiteral("start-up watchdog: the client's window is still not on screen %1 s after it was shown "
                           "again: the display \"%2\" (%3) does not map it; is a window manager running there, and is "
                           "it the display you see?")
                .arg(m_delayMs / 1000.0)
                .arg(display.isEmpty() ? QStringLiteral("-") : display, QGuiApplication::platformName()));
}

void ZkFirstShowWatchdog::_showAgain()
{
    m_shownAgain = true;
    const QWindow* native = m_window->windowHandle();
    UILogImpl("UI", 1, "start-up watchdog: the first window is not on screen %d ms after its show (native window %s); "
                       "showing it again",
              m_delayMs, native ? "made, not exposed" : "not made");
    // A map request the display lost is not asked again by a plain show():
    // Qt takes the window as shown. Hidden and shown, it is mapped anew.
    m_window->hide();
    ZkRasterWindow::show(m_window);
    m_window->raise();
    m_window->activateWindow();
    emit sigShownAgain();
    m_timer->start(m_delayMs);
}

void ZkFirstShowWatchdog::_giveUp(const QString& reason)
{
    ZkMessageLog::tellUser(reason);
    emit sigGaveUp(reason);
    _end();
}

void ZkFirstShowWatchdog::_end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_timer->stop();
    if (m_window)
        m_window->removeEventFilter(this);
    deleteLater();
}
