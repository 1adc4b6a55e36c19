#pragma once

#include <QObject>

#include <sys/types.h>

class QUrl;

// Opens web pages, mail links and files in the desktop's programs. The client
// keeps what it creates to the user alone (file mask 077); a browser or file
// manager it starts must not inherit that mask, so they start with the mask
// the user had when the client began.
class ZkDesktopOpener : public QObject
{
    Q_OBJECT

public:
    // Takes over QDesktopServices::openUrl for the schemes the client opens;
    // call once the application object exists.
    static void install(mode_t userMask);

public slots:
    void openUrl(const QUrl& url);

private:
    explicit ZkDesktopOpener(mode_t userMask) : m_userMask(userMask) {}

    mode_t m_userMask;
};
