/*
 * Builds the language event, moving the given string into it.
 */
#include "app/ZkLangEvent.h"

#include <utility>

ZkLangEvent::ZkLangEvent(QString language)
    : ZkEvent(QEvent::Type(ZkEventTypeLang)), _language(std::move(language))
{
}
