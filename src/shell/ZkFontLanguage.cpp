/*
 * Sets FC_LANG just long enough for fontconfig to cache its default languages, and only for a
 * Chinese interface.
 */
#include "shell/ZkFontLanguage.h"

#include <QLocale>

#include <fontconfig/fontconfig.h>

namespace {
const char kFontLanguageVariable[] = "FC_LANG";
} // namespace

QByteArray ZkFontLanguage::fontLanguageFor(const QString& interfaceLanguage)
{
    const QLocale locale(interfaceLanguage);
    if (locale.language() != QLocale::Chinese)
        return QByteArray();
    // QLocale fills in a missing territory, so plain "zh" also gives "zh-cn".
    return locale.name().toLower().replace(QLatin1Char('_'), QLatin1Char('-')).toLatin1();
}

void ZkFontLanguage::apply(const QString& interfaceLanguage)
{
    if (qEnvironmentVariableIsSet(kFontLanguageVariable))
        return;
    const QByteArray language = fontLanguageFor(interfaceLanguage);
    if (language.isEmpty())
        return;
    qputenv(kFontLanguageVariable, language);
    // Kept by fontconfig from its first read for the life of the process.
    FcStrSetDestroy(FcGetDefaultLangs());
    // Leaves the variable as it was found: one already set, even to nothing, returned above.
    qunsetenv(kFontLanguageVariable);
}
