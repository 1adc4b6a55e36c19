#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs work for a widget just before it first shows (when it is first
// polished): parts of a window most users never open cost nothing before the
// window appears. Runs at once for a widget already polished.
class ZkBeforeFirstShow : public QObject
{
public:
    static void run(QWidget* widget, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZkBeforeFirstShow(QWidget* widget, std::function<void()> work);

    std::function<void()> m_work;
};
