#pragma once

#include <QByteArray>
#include <QString>

// One request of the calendar add-in: the text of an arrival, its members,
// and the hidden page's function call made from its data.
class ZkAddInRequest
{
public:
    struct Fields
    {
        QString messageId;
        QString type;
        QString subtype;
        QString data;
    };

    // The arrival's bytes as UTF-8 text, up to the first NUL: the add-in writes C strings.
    static QString textOf(const QByteArray& arrival);
    // Each member read as text; a text that is no JSON object gives empty members.
    static Fields read(const QString& text);
    // "function('data')", the data escaped so that it reaches the function as
    // its argument, never as script.
    static QString pageCall(const QString& function, const QString& data);
};
