#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A chat command's key: four ASCII letters packed into an int, first letter highest.
enum IMCommandKey : int {
    IMCommandLoad = 0x696d6c6f,     // 'imlo': the page is loaded, the chat runs
    IMCommandCount = 0x696d636f,    // 'imco': the unread count, as decimal text
    IMCommandShow = 0x696d7368,     // 'imsh'
    IMCommandHide = 0x696d6869,     // 'imhi'
    IMCommandMinimise = 0x696d6d69, // 'immi': the window went off screen
    IMCommandClose = 0x696d636c,    // 'imcl': the chat stops running
    IMCommandRead = 0x696d7265,     // 'imre': everything counts as read
};

enum IMDisplayState {
    IMDisplayClosed = 0,
    IMDisplayHidden = 1,
    IMDisplayShown = 2,
    IMDisplayMinimised = 3,
};

class IMCommand
{
public:
    explicit IMCommand(IMCommandKey key) : m_key(key) {}

    IMCommandKey getCommandKey() const { return m_key; }
    QString getContent() const { return m_content; }
    void setContent(const QString& content) { m_content = content; }

private:
    IMCommandKey m_key;
    QString m_content;
};

// Builds chat commands, and the chat page's load URL from the chat configuration.
class IMCommandHandler : public QObject
{
    Q_OBJECT

public:
    static IMCommand commandFrom(IMCommandKey key, const QVariant& value);
    // {"ActionValue": {"commandKey": int, "content": text}}
    static IMCommand commandFrom(const QVariantMap& map);
    static QString _makeLoadURL(const QVariant& value);
};
