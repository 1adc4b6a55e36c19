#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QTimer;

// A start must put its first window on screen. Qt may take a window as shown
// that the display never maps (a map request lost under load, a window
// manager that did not take it on), and the client then idles unseen while
// it holds the one-client lock. Watched from its show: a window Qt shows that
// is not on screen a few seconds later is shown again; if that does not bring
// it either, the terminal says why. The watch ends once the window is on
// screen, when it is minimised, closed or destroyed, and when it is hidden
// after the user saw it or for another window of the client that reached the
// screen; hidden unseen with nothing in its place, the terminal says so.
class ZkFirstShowWatchdog : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 4000;

    // Owned by the application; it deletes itself once the watch ends.
    static ZkFirstShowWatchdog* watch(QWidget* window, int delayMs = kDelayMs);

    // A top-level window of the client the display shows.
    static bool anyWindowOnScreen();

signals:
    // The window was shown again (first) or is still not on screen (second).
    void sigShownAgain();
    void sigGaveUp(const QString& reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZkFirstShowWatchdog(QWidget* window, int delayMs);
    void _check();
    void _showAgain();
    void _giveUp(const QString& reason);
    void _end();

    QPointer<QWidget> m_window;
    QTimer* m_timer = nullptr;
    int m_delayMs = 0;
    bool m_shownAgain = false;
    int m_hiddenChecks = 0;
    bool m_ended = false;
    bool m_seen = false;
    QElapsedTimer m_sinceShow;
};
