#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkTranslationSource.h"

#include <QString>
#include <QWidget>

namespace Translate {

// The one holder of the meeting's interpretation state: keeps the latest
// message of the service, re-emits it, and is the only code that hands the
// listener's and the interpreter's choices to the SDK. Process-wide, never shown.
class TransLateAdapator : public QWidget
{
    Q_OBJECT

public:
    static TransLateAdapator* getInstance();

    TranlationSource getTranslation() const { return translation; }
    // The channel the SDK last opened for the listener; -1 closed, 0 no SDK.
    int getLastLanguageId();
    bool getCloseOriginal() const { return closeOriginal; }
    bool getDisableConfigOriginalChannel() const { return disableConfigOriginalChannel; }
    float getlimit() const { return limit; }
    // The flag icon's name of `language`, empty for a language outside the table.
    static QString getImageName(const Language& language);

    // The meeting window keeps this current: its meeting id and number go with a listener's choice.
    void setCallState(const KorvSDK::ZkCallStateInfo& state) { callState = state; }

    void confirmTranslateSetting(int languageId, bool closeOriginal, bool openNow);
    void handleParticipantTransSettings(int languageId);
    void confirmTranslatorSetting(int languageId);
    void handleTranslatorSettings(int languageId);
    void refreshTranlationSetting(bool mute);
    void refreshTranslatorSetting(bool mute);
    void setAudioCompressLimit(float limit);
    // Keeps the stored message.
    void reset();
    // Also forgets that a message came and that this participant interprets.
    void resetAdaptor();

signals:
    void sigTranslationChanged(const Translate::TranlationSource& translation, bool istranslator);
    void sigTranslationConfMngmStatus(bool originalEnable, bool disableConfigOriginalChannel);
    // Whether the service took the listener's channel choice.
    void sigTranslationConfig(bool isSuccess);

public slots:
    void dealWsMsg(const Translate::TranlationSource& msg);
    void micStatusChanged(bool mute);
    void onMeetingTranslateChanged(bool originalEnable, bool disableConfigOriginalChannel);
    // The service's answer to confirmTranslateSetting: "code" 0 opens "data"."languageId".
    void onConfigLanguageResult(int code, const QString& data);

private:
    TransLateAdapator();

    KorvSDK::ZkCallStateInfo callState;
    TranlationSource translation;
    bool closeOriginal = false;
    float limit = 0.5f;
    bool disableConfigOriginalChannel = false;
};

} // namespace Translate
