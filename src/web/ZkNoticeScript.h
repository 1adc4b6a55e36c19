#pragma once

#include <QString>

// A notice record of the service as the notice centre's page receives it:
// the record reshaped for the page, then handed over as a script call whose
// string literal no text of the notice can end early.
class ZkNoticeScript
{
public:
    // The record with its "extra" picture list lifted out and the unread
    // count added; text that is not a JSON object passes unchanged.
    static QString mapped(const QString& record, int unreadNum);
    // window.recvMessage('<text>');
    static QString call(const QString& text);
    // A JavaScript string literal in single quotes, without the quotes.
    static QString singleQuoted(const QString& text);
};
