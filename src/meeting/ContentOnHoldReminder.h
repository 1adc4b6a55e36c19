#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Content that waits for the host's broadcast: when the host is reminded of
// it, what the frame round one's own shared screen says about who is seen,
// and what the notice says to a host and to everybody else.
class ContentOnHoldReminder
{
    Q_DECLARE_TR_FUNCTIONS(ContentOnHoldReminder)

public:
    struct Tip
    {
        bool hidden = false;
        QString name;
        QString text;
    };

    struct Notice
    {
        QString message;
        // Left to right; the last one is the blue one.
        QStringList buttons;
        // The last button opens the host console.
        bool opensConsole = false;
    };

    // Takes the conference information's count and flag of waiting content;
    // true when the host should be reminded of it now.
    bool onCount(int count, bool flag, bool broadcastMode);
    int count() const { return m_count; }

    // The tip on the frame round one's own shared screen.
    static Tip liveTip(bool broadcastMode, const QString& senderUri, const QString& senderName,
                       const QString& selfUri, bool viewed);
    static Notice notice(bool host);

private:
    int m_count = 0;
};
