#pragma once

#include "app/ZkEvent.h"

#include <QString>

// Asks for a change of the user-interface language. Posted to the application
// object directly, where the application observer's event filter applies it.
// Its copy() is the base one and carries no language, so it never goes
// through the event bus, which delivers copies.
class ZkLangEvent : public ZkEvent
{
public:
    explicit ZkLangEvent(QString language);

    // A language code ("zh_CN", "en_US", "zh_TW") or one of its accepted aliases.
    QString language() const { return _language; }

private:
    QString _language;
};
