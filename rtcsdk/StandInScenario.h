#pragma once

#include <QString>
#include <QVector>
#include <string>
#include <vector>

// What the stand-in service knows and how it behaves: its accounts, the error
// codes of refused sign-ins, its answer delays and the server configuration it
// hands out. Read from a JSON file (see rtcsdk-scenario.json beside the library).
class StandInScenario
{
public:
    // The file named by this environment variable replaces the default one.
    static constexpr const char* kEnvironmentVariable = "ZK_RTCSDK_SCENARIO";
    static constexpr const char* kDefaultFileName = "rtcsdk-scenario.json";

    struct Account
    {
        std::string account;
        std::string password;
        long long userId = 0;
        std::string displayName;
        std::string callUri;
        std::string securityKey;
        // Non-zero: every sign-in of this account is refused with this code.
        int refuseWith = 0;
    };

    // Every sign-in fails with unknownAccountError until a file is loaded.
    StandInScenario() = default;

    // The file of the environment variable, else the default file in `libraryDirectory`.
    static QString chooseFile(const QString& libraryDirectory);
    // False, with `error` set and the scenario left empty, when the file cannot
    // be read or is not a scenario.
    bool load(const QString& path, QString& error);

    const Account* findAccount(const std::string& name) const;

    int wrongPasswordError = 10103;
    int unknownAccountError = 10104;
    int loginDelayMs = 0;
    int serverConfigDelayMs = 0;
    int connectDelayMs = 0;
    int logoutDelayMs = 0;
    std::string localAddress = "127.0.0.1";
    std::vector<std::string> serverConfig = std::vector<std::string>(13);
    std::vector<Account> accounts;
};
