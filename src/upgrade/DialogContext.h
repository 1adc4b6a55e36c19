#pragma once

#include <QObject>

class AboutDialog;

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

    // The About dialog, created by init and owned until close; null outside.
    AboutDialog* getAboutDialog() const { return aboutDialog; }

public slots:
    // Runs the About dialog modally; does nothing before init or after close.
    void onAboutExec();

private:
    DialogContext() = default;

    bool _initialised = false;
    AboutDialog* aboutDialog = nullptr;
};
