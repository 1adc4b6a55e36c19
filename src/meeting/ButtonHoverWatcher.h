#pragma once

#include <QObject>

// Reports the pointer entering and leaving one widget, so a window can show
// a tip for it without growing its own event filter.
class ButtonHoverWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches the widget; the watcher is its child and goes with it.
    explicit ButtonHoverWatcher(QWidget* watched);

signals:
    void sigEntered();
    void sigLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
