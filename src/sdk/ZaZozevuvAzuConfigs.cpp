#include "sdk/ZaZozevuvAzuConfigs.h"

namespace {
struct CredentialSetting
{
    const char* variable;
    const char* builtIn;
};

const CredentialSetting kCredentialA{"ZK_SDK_CREDENTIAL_A",
                                     "585798927464a462820564dbc9458b6ece3406efdec8feec260e526dc6ff0113"};
const CredentialSetting kCredentialB{"ZK_SDK_CREDENTIAL_B", "dS8YqbFVakUlApjW5uDGI94T"};
const CredentialSetting kCredentialC{"ZK_SDK_CREDENTIAL_C", "GOwN1CNldw9OkOlGdy32jEO28fosc2YM"};

// Safe form: a key built into the program cannot be replaced without a new
// build once it leaks; the environment may set each one, and the built-in
// value stays the default.
QString credential(const CredentialSetting& setting)
{
    const QString value = qEnvironmentVariable(setting.variable);
    return value.isEmpty() ? QString::fromLatin1(setting.builtIn) : value;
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
