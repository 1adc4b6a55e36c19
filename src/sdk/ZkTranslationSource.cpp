/*
 * Copies the SDK's interpretation record into a TranlationSource that owns its texts. fromRecord
 * does this in one pass, and cText turns the texts that are stored as integer addresses into
 * strings.
 */
#include "sdk/ZkTranslationSource.h"

#include "sdk/KorvSdkRecords.h"

namespace {
// The record carries its C texts as addresses.
std::string cText(int64_t address)
{
    // The integer must hold the address of a NUL-terminated text that is still alive during the
    // call; 0 gives the empty string.
    const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(address));
    return text ? std::string(text) : std::string();
}
} // namespace

namespace Translate {

TranlationSource TranlationSource::fromRecord(const KorvSDK::ZkTranlationSource& record)
{
    TranlationSource source;
    // Tells a source filled from a record apart from a default-constructed one, where valid is
    // false.
    source.valid = true;
    source.state = record.value1;
    source.firstText = record.text1.c_str();
    source.secondText = record.text2.c_str();
    // Without an entries array the language list stays empty, whatever the count says.
    if (record.entries.data) {
        for (int i = 0; i < record.entries.count; ++i) {
            const KorvSDK::ZkTranslationEntry& entry = record.entries.data[i];
            source.languages.push_back({int(entry.value1), cText(entry.value2), cText(entry.value3)});
        }
    }
    source.extraFlag = record.flag1;
    source.extraText1 = cText(record.value2);
    source.extraText2 = cText(record.value3);
    source.languageId = record.value4;
    source.originalEnable = record.flag2;
    source.languageNameZh = cText(record.value5);
    source.languageNameEn = cText(record.value6);
    source.originalLanguageId = record.value7;
    source.translateLanguageId = record.value8;
    source.listenerReset = record.flag3;
    source.isTranslator = record.flag4;
    return source;
}

} // namespace Translate
