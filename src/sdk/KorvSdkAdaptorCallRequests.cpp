// Call, meeting-control, whiteboard and interpretation requests.

#include "sdk/IKorvSDK.h"
#include "sdk/KorvSdkLogFlag.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkGbkText.h"

#include <vector>

using namespace KorvSDK;

namespace {
// Logged by both clean requests, the whiteboard's and the annotation's.
const char kCleanLog[] = "(whiteboard Log) KorvSdkAdaptor clean whiteboard";
} // namespace

// The new value is kept as soon as it is requested, before the SDK hears of it.
// onDeviceConfigResult later overwrites the same field with the value the SDK reports. Without an
// SDK neither the kept value nor anything else changes.
void KorvSdkAdaptor::setEnableCallRecovery(bool enabled)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    m_kept->write([enabled](KorvSdkKeptState::Values& kept) { kept.deviceConfig.callRecovery = enabled; });
    sdk->setEnableCallRecovery(enabled);
}

void KorvSdkAdaptor::setNoDisturbInCall(bool enabled)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    m_kept->write([enabled](KorvSdkKeptState::Values& kept) { kept.deviceConfig.noDisturbInCall = enabled; });
    sdk->setNoDisturbInCall(enabled);
}

// Separate from the in-call switch: each has its own field in deviceConfig, and setting one leaves
// the other as it was.
void KorvSdkAdaptor::setNoDisturbInHosting(bool enabled)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    m_kept->write(
        [enabled](KorvSdkKeptState::Values& kept) { kept.deviceConfig.noDisturbInHosting = enabled; });
    sdk->setNoDisturbInHosting(enabled);
}

// The answer comes back through onGetCallHistoryResult, which replaces the kept rows.
// onClientConfigResult calls this as well, so it can run on an SDK thread and not just on the main
// one.
void KorvSdkAdaptor::callHistory()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->callHistory();
}

// The texts go to the SDK as pointers into the caller's strings, which the references keep alive
// until the call returns. Without an SDK the request is dropped before it is logged.
void KorvSdkAdaptor::makeCall(const std::string& number, const std::string& text2, ZkCallMode mode,
                              const std::string& text4, const std::string& text5, const std::string& text6,
                              bool flag1, bool flag2)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("makeCall : %1").arg(QString::fromStdString(number)));
    sdk->makeCall(number.c_str(), text2.c_str(), mode, text4.c_str(), text5.c_str(), text6.c_str(), flag1,
                  flag2);
    // The SDK is asked for again instead of reusing the pointer from before the call. If there is
    // none by now, the peak meter is left alone.
    if ((sdk = _sdk()))
        sdk->setAudioPeakMeterEnabled(true);
}

void KorvSdkAdaptor::dropCall()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->dropCall();
}

void KorvSdkAdaptor::endMeeting(const std::string& text1, const std::string& text2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->endMeeting(text1.c_str(), text2.c_str());
}

void KorvSdkAdaptor::acceptCall()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Cleared before the call is accepted, so that a host right reported for the new call through
    // onHostAuthorityChanged is not wiped by a late reset.
    m_kept->write([](KorvSdkKeptState::Values& kept) { kept.isHost = false; });
    sdk->acceptCall();
}

void KorvSdkAdaptor::rejectCall()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->rejectCall();
}

// The pointer is handed on as it is, null included; the caller keeps the text alive for the length
// of the call.
void KorvSdkAdaptor::queryParticipantInfo(const char* number)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->queryParticipantInfo(number);
}

void KorvSdkAdaptor::requestingTheLatestMeetingInterFace()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->requestingTheLatestMeetingInterFace();
}

void KorvSdkAdaptor::queryMeetingConlictInfo()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->queryMeetingConlictInfo();
}

void KorvSdkAdaptor::endConlictMeeting(const char* id)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->endConlictMeeting(id);
}

void KorvSdkAdaptor::startWhiteboard()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->startWhiteboard();
}

void KorvSdkAdaptor::stopWhiteboard()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->stopWhiteboard();
}

void KorvSdkAdaptor::cleanWhiteboard()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(kCleanLog);
    sdk->cleanWhiteboard();
}

void KorvSdkAdaptor::sendWhiteboardLine(const ZkLine& line)
{
    if (IKorvSDK* sdk = _sdk()) {
        // The SDK gets the address of a local copy, so whatever it might write there does not
        // reach the caller's line. That address is dead once this method returns.
        ZkLine copy = line;
        sdk->sendWhiteboardLine(&copy);
    }
}

void KorvSdkAdaptor::startAnnotation()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->startAnnotation();
}

void KorvSdkAdaptor::stopAnnotation()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->stopAnnotation();
}

void KorvSdkAdaptor::cleanAnnotation()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(kCleanLog);
    sdk->cleanAnnotation();
}

void KorvSdkAdaptor::sendAnnotationLine(const ZkLine& line)
{
    if (IKorvSDK* sdk = _sdk()) {
        ZkLine copy = line;
        sdk->sendAnnotationLine(&copy);
    }
}

// Raising and withdrawing the request are one SDK call told apart by its flag: true here, false in
// cancelSpeakingRequest.
void KorvSdkAdaptor::sendSpeakingRequest()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->sendSpeakingRequest(true);
}

void KorvSdkAdaptor::cancelSpeakingRequest()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->sendSpeakingRequest(false);
}

void KorvSdkAdaptor::sendSpeakingEnd()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->sendSpeakingEnd();
}

void KorvSdkAdaptor::applySpeaking(const ZkApplySpeaking& info)
{
    if (IKorvSDK* sdk = _sdk()) {
        // Copied for the same reason as the lines above: the caller's record is const and stays
        // untouched by the SDK.
        ZkApplySpeaking copy = info;
        sdk->applySpeaking(&copy);
    }
}

void KorvSdkAdaptor::submitSignatureInfos(const char* text1, const char* text2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->submitSignatureInfos(text1, text2);
}

void KorvSdkAdaptor::getMeetingRoomInfoForInstant(const QString& confNumber, const QString& meetingId,
                                                  const QString& scheduleId)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // These three texts are sent in GBK, unlike the UTF-8 that toStdString gives in the other
    // requests. The encoded temporaries live until the end of the full statement, so their
    // pointers hold during the call but must not be stored in variables.
    sdk->getMeetingRoomInfoForInstant(ZkGbkText::encode(confNumber).c_str(),
                                      ZkGbkText::encode(meetingId).c_str(),
                                      ZkGbkText::encode(scheduleId).c_str());
    // The four texts go in through one arg call, which fills all places in a single pass; a
    // percent sign inside an id is therefore not taken for another placeholder.
    log(QStringLiteral("%1 confNumber=%2, meetingId=%3, scheduleId=%4")
            .arg(QLatin1String(__func__), confNumber, meetingId, scheduleId));
}

void KorvSdkAdaptor::getSensitiveWords()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getSensitiveWords();
}

void KorvSdkAdaptor::getWatermarkInformation(const std::string& text)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getWatermarkInformation(text.c_str());
}

void KorvSdkAdaptor::setUserNameInMeeting(const QString& text1, const QString& text2, const QString& text3,
                                          const QString& text4, const QString& text5)
{
    if (IKorvSDK* sdk = _sdk()) {
        // toStdString yields UTF-8. Each temporary string lives until the whole call expression
        // ends, which is what keeps the five pointers valid; splitting the conversion into a
        // separate pointer variable would leave it dangling.
        sdk->setUserNameInMeeting(text1.toStdString().c_str(), text2.toStdString().c_str(),
                                  text3.toStdString().c_str(), text4.toStdString().c_str(),
                                  text5.toStdString().c_str());
    }
}

void KorvSdkAdaptor::dialDtmf(int value, const std::string& text1, const std::string& text2)
{
    // Here the strings themselves are passed, not pointers into them, so embedded zero characters
    // are not cut off at this step.
    if (IKorvSDK* sdk = _sdk())
        sdk->dialDtmf(value, text1, text2);
}

void KorvSdkAdaptor::farEndHardwareControlForUri(const char* uri, ZkFECCCommand command, int value)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->farEndHardwareControlForUri(uri, command, value);
}

void KorvSdkAdaptor::changeCallMode(int callIndex, ZkCallMode mode, bool flag1, bool flag2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->changeCallMode(callIndex, mode, flag1, flag2);
}

void KorvSdkAdaptor::setVideoMute(bool muted)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("setVideoMute : %1").arg(korvSdkLogFlag(muted)));
    sdk->setVideoMute(muted);
    // Remembered after the SDK has been told, and left alone when there is no SDK. Unlike the
    // microphone setters, this one raises no signal.
    m_videoMuted = muted;
}

void KorvSdkAdaptor::setMicMute(bool muted)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("setMicMute : %1").arg(korvSdkLogFlag(muted)));
    sdk->setMicMute(muted);
    // Set before the signal, so a directly connected receiver that reads the flag back already
    // finds the new value.
    m_micMuted = muted;
    emit sigMicStatusChangd(muted);
}

// With toSdk false only the adaptor's flag and the receivers change, and the SDK is not told. For
// example (true, false) marks the microphone muted here and emits true. An SDK must exist even
// then, or the method returns without doing anything.
void KorvSdkAdaptor::setMicMute(bool muted, bool toSdk)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("setMicMute01 : %1").arg(korvSdkLogFlag(muted)));
    if (toSdk)
        sdk->setMicMute(muted);
    m_micMuted = muted;
    emit sigMicStatusChangd(muted);
}

void KorvSdkAdaptor::changeLayout(const QList<ZkUnityLayoutRequest>& requests)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The list is copied into the SDK's own array type, same length and same order. The array
    // lives on this stack frame, so its address is good for the length of the call. An empty list
    // is still sent, as an array of size 0.
    ZkArray<ZkUnityLayoutRequest> array(requests.size());
    for (int i = 0; i < array.size(); ++i)
        array[i] = requests.at(i);
    sdk->changeLayout(&array);
}

void KorvSdkAdaptor::endGroup(const QString& text1, const QString& text2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->endGroup(text1.toStdString().c_str(), text2.toStdString().c_str());
}

void KorvSdkAdaptor::startCloudRecord(bool flag)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->startCloudRecord(flag);
}

void KorvSdkAdaptor::stopCloudRecord()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->stopCloudRecord();
}

void KorvSdkAdaptor::nearExpireVodNoticeRequest(bool flag1, bool flag2, bool flag3)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->nearExpireVodNoticeRequest(flag1, flag2, flag3);
}

void KorvSdkAdaptor::sendTranslationLanguageConfig(const char* text1, const char* text2, const char* text3,
                                                   const char* text4)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->sendTranslationLanguageConfig(text1, text2, text3, text4);
}

void KorvSdkAdaptor::setAudioCompressLimit(int value, float limit)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setAudioCompressLimit(value, limit);
}

void KorvSdkAdaptor::meetingControlMuteRequest(const QString& text1, const QString& text2,
                                               const QString& text3, const QString& text4)
{
    if (IKorvSDK* sdk = _sdk()) {
        sdk->meetingControlMuteRequest(text1.toStdString().c_str(), text2.toStdString().c_str(),
                                       text3.toStdString().c_str(), text4.toStdString().c_str());
    }
}

void KorvSdkAdaptor::getMeetingControlConfig(const QString& text1, const QString& text2)
{
    // The answer arrives in onGetMeetingControlConfigResult, which keeps three flags and announces
    // the result code.
    if (IKorvSDK* sdk = _sdk())
        sdk->getMeetingControlConfig(text1.toStdString().c_str(), text2.toStdString().c_str());
}

void KorvSdkAdaptor::updateEnableUnmuteQuerySettings(bool enabled)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->updateEnableUnmuteQuerySettings(enabled);
}

void KorvSdkAdaptor::replyMeetingControlMuteAction(bool accepted, const char* text)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->replyMeetingControlMuteAction(accepted, text);
}

void KorvSdkAdaptor::openLanguageChannel(int value, const char* language, bool flag1, bool flag2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->openLanguageChannel(value, language, flag1, flag2);
}

void KorvSdkAdaptor::openLanguageTranslatorChanel(int value, const char* language, bool flag)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->openLanguageTranslatorChanel(value, language, flag);
}

void KorvSdkAdaptor::resetLanguageChannel(bool flag)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->resetLanguageChannel(flag);
}

int KorvSdkAdaptor::getLastLanguageId()
{
    IKorvSDK* sdk = _sdk();
    // Without an SDK the caller gets 0, so that value alone does not prove that the SDK reported a
    // language.
    return sdk ? sdk->getLastLanguageId() : 0;
}

void KorvSdkAdaptor::refeshTranslateConfig(bool flag1, bool flag2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->refeshTranslateConfig(flag1, flag2);
}

void KorvSdkAdaptor::refreshTranslatorConfig(bool flag)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->refreshTranslatorConfig(flag);
}

void KorvSdkAdaptor::sendCallBinaryMessage(const char*, const int&) const {}
