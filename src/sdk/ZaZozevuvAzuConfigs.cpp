#include "sdk/ZaZozevuvAzuConfigs.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
struct CredentialSetting
{
    const char* variable;
    const char* builtIn;
    const char* pattern;
};

const CredentialSetting kCredentialA{"ZK_SDK_CREDENTIAL_A",
                                     "585798927464a462820564dbc9458b6ece3406efdec8feec260e526dc6ff0113",
                                     "^[0-9a-f]{64}$"};
const CredentialSetting kCredentialB{"ZK_SDK_CREDENTIAL_B", "dS8YqbFVakUlApjW5uDGI94T", "^[A-Za-z0-9]{24}$"};
const CredentialSetting kCredentialC{"ZK_SDK_CREDENTIAL_C", "GOwN1CNldw9OkOlGdy32jEO28fosc2YM",
                                     "^[A-Za-z0-9]{32}$"};

// A malformed value would only make the SDK refuse to start, so it is reported
// (by name, never by value) and the built-in one is used instead.
QString credential(const CredentialSetting& setting)
{
    const QString value = qEnvironmentVariable(setting.variable);
    if (value.isEmpty())
        return QString::fromLatin1(setting.builtIn);
    if (!QRegularExpression(QString::fromLatin1(setting.pattern)).match(value).hasMatch()) {
        qWarning("%s does not have the expected form; the built-in credential is used", setting.variable);
        return QString::fromLatin1(setting.builtIn);
    }
    return value;
}
} // namespace

ZaZozevuvAzuConfigs ZaZozevuvAzuConfigs::withBuiltInCredentials()
{
    ZaZozevuvAzuConfigs configs;
    configs.credentialA = credential(kCredentialA);
    configs.credentialB = credential(kCredentialB);
    configs.credentialC = credential(kCredentialC);
    return configs;
}
