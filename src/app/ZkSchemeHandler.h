#pragma once

#include <QObject>
#include <QString>

class ZkAwakeEvent;

// Decides whether a launch text is a launch URL of this client and turns it into
// a wake-up event.
class ZkSchemeHandler : public QObject
{
    Q_OBJECT

public:
    ZkSchemeHandler() = delete;

    static inline const QString ZkScheme_Protocol_Public = QString();
    static inline const QString ZkScheme_Protocol_Private = QStringLiteral("kestro-private-mivo");
    static inline const QString ZkScheme_Host_JoinMeeting = QStringLiteral("joinmeeting");
    static inline const QString ZkScheme_Host_WXLocal = QStringLiteral("wxworklocal");

    // A launch URL that says something: any of the private scheme, or a
    // scheme-less one naming one of the hosts above. Other texts at most wake
    // the client, which the wake-up message does too.
    static bool isLaunchText(const QString& text);
    // A new event owned by the caller, or null when the scheme is not ours.
    static ZkAwakeEvent* dealWithUrl(const QString& text);
};
