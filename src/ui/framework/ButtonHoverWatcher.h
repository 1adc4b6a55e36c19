#pragma once

#include <QObject>

#include <functional>

// Runs one callback when the pointer enters the watched widget and another
// when it leaves; install it on that widget with installEventFilter.
class ButtonHoverWatcher : public QObject
{
    Q_OBJECT

public:
    ButtonHoverWatcher(QObject* parent, std::function<void()> onEnter, std::function<void()> onLeave);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onEnter;
    std::function<void()> m_onLeave;
};
