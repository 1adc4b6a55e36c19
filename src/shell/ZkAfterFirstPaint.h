#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Start-up work that the first window does not need runs once that window
// has painted, so that it does not hold the window back from the screen. A
// window that is not shown does not wait: the work runs at the event loop's
// next turn; one closed or destroyed before it paints lets the work go too.
class ZkAfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    // Owned by the application; it deletes itself once the work ran.
    static void run(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZkAfterFirstPaint(QWidget* window, std::function<void()> work);
    void _release();

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
};
