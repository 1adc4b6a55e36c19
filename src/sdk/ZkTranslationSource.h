#pragma once

#include <QMetaType>

#include <string>
#include <vector>

namespace KorvSDK {
struct ZkTranlationSource;
}

namespace Translate {

// One language channel the host offers.
struct Language
{
    int id = 0;
    std::string chineseName;
    std::string englishName;
};

// One interpretation message of the service, its texts owned: the SDK's
// record points at texts that live only as long as its callback.
struct TranlationSource
{
    bool valid = false;
    // 2: the administrator has just set (or closed) this participant's channel.
    int state = 0;
    std::string firstText;
    std::string secondText;
    std::vector<Language> languages;
    bool extraFlag = false;
    std::string extraText1;
    std::string extraText2;
    // The channel assigned to this participant; below 1 none.
    int languageId = -1;
    bool originalEnable = false;
    std::string languageNameZh;
    std::string languageNameEn;
    // The interpreter's pair: from, into; below 1 no pair.
    int originalLanguageId = -1;
    int translateLanguageId = -1;
    bool listenerReset = false;
    bool isTranslator = false;

    // Copies every field and text of the SDK's record; null texts become empty.
    static TranlationSource fromRecord(const KorvSDK::ZkTranlationSource& record);
};

} // namespace Translate

Q_DECLARE_METATYPE(Translate::TranlationSource)
