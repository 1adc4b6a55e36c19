#pragma once

#include <QObject>

// The upgrade controller. It lives from start-up to exit; main initialises it
// before the first window and closes it after the event loop.
class DialogContext : public QObject
{
    Q_OBJECT

public:
    static DialogContext* getInstance();

    void init();
    void close();

    bool isInitialised() const { return _initialised; }

private:
    DialogContext() = default;

    bool _initialised = false;
};
