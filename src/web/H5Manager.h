#pragma once

#include <QObject>

// Owner of the standalone web windows and of the web pages' scheme handler.
// main initialises it before the first window and closes it after the event loop.
class H5Manager : public QObject
{
    Q_OBJECT

public:
    static H5Manager* getInstance();

    void init();
    void close();

    bool isInitialised() const { return _initialised; }

private:
    H5Manager() = default;

    bool _initialised = false;
};
