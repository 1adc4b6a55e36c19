// Media, device, content-sharing, effect and diagnostics requests.

#include "app/ZkSystemInfo.h"
#include "sdk/IKorvSDK.h"
#include "sdk/KorvSdkLogFlag.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZkGbkText.h"
#include "sdk/ZkWaylandCapture.h"

#include <QSysInfo>


using namespace KorvSDK;

namespace {
// Copies the ids into the SDK's own array type, in the same order. An empty vector gives an array
// of size 0 and the loop doesn't run.
ZkArray<uint64_t> renderIdArray(const QVector<unsigned long long>& renderIds)
{
    ZkArray<uint64_t> array(renderIds.size());
    for (int i = 0; i < array.size(); ++i)
        array[i] = renderIds.at(i);
    return array;
}
} // namespace

void KorvSdkAdaptor::setVideoProfile(const ZkVideoProfile& profile)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setVideoProfile(const_cast<ZkVideoProfile*>(&profile));
}

void KorvSdkAdaptor::setRenderResources(const QVector<unsigned long long>& renderIds)
{
    if (IKorvSDK* sdk = _sdk()) {
        // A named local is needed because the SDK takes the array by address; it lives until the
        // end of this block, past the call.
        ZkArray<uint64_t> array = renderIdArray(renderIds);
        sdk->setRenderResources(&array);
    }
}

void KorvSdkAdaptor::setVideoRenderConfig(bool flag, const QVector<unsigned long long>& renderIds,
                                          unsigned long long value)
{
    if (IKorvSDK* sdk = _sdk()) {
        ZkArray<uint64_t> array = renderIdArray(renderIds);
        sdk->setVideoRenderConfig(flag, &array, value);
    }
}

void KorvSdkAdaptor::setLocalPreviewFlip(bool flip)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setLocalPreviewFlip(flip);
}

// Render id 0 counts as "no renderer" in the three other-preview requests and is not passed to the
// SDK.
void KorvSdkAdaptor::openOtherLocalPreview(unsigned long long renderId)
{
    IKorvSDK* sdk = _sdk();
    if (sdk && renderId != 0)
        sdk->openOtherLocalPreview(renderId);
}

// Unlike opening and clearing, closing is logged, and the line is written for id 0 too, although
// the SDK isn't called then.
void KorvSdkAdaptor::closeOtherLocalPreview(unsigned long long renderId)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    if (renderId != 0)
        sdk->closeOtherLocalPreview(renderId);
    log(QStringLiteral("%1,%2").arg(QLatin1String(__func__)).arg(renderId));
}

void KorvSdkAdaptor::clearOtherLocalPreview(unsigned long long& renderId)
{
    IKorvSDK* sdk = _sdk();
    if (sdk && renderId != 0)
        sdk->clearOtherLocalPreview(renderId);
}

// Both parameters are ignored. The camera is shared with the preview through two flags:
// m_cameraClosed says the camera was not asked for in its own right, m_inPreview says a preview is
// running.
void KorvSdkAdaptor::startCamera(bool, int)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log("startCamera");
    // Repeated calls reach the SDK once, until stopCamera sets the flag again. The call is also
    // made when a preview has already started the camera, since startPreview leaves this flag set.
    if (m_cameraClosed) {
        sdk->startCamera();
        m_cameraClosed = false;
    }
}

void KorvSdkAdaptor::stopCamera(int)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log("stopCamera");
    // A running preview still needs the camera.
    if (!m_inPreview)
        sdk->stopCamera();
    // Set even when a preview kept the camera running; stopPreview relies on it to know that it
    // has to stop the camera. Example: startCamera, startPreview, stopCamera makes no SDK stop
    // call, and the following stopPreview makes it.
    m_cameraClosed = true;
}

void KorvSdkAdaptor::startPreview()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Must be set for as long as the preview runs, or stopCamera would switch the camera off under
    // it.
    m_inPreview = true;
    // With the camera already on there is nothing to start. m_cameraClosed stays true here on
    // purpose of the pairing: it tells stopPreview that the preview alone was using the camera.
    if (m_cameraClosed)
        sdk->startCamera();
}

void KorvSdkAdaptor::stopPreview()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    m_inPreview = false;
    // If startCamera was called before or during the preview, the flag is false and the camera
    // keeps running after the preview ends.
    if (m_cameraClosed)
        sdk->stopCamera();
}

void KorvSdkAdaptor::clearLocalPreview()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->clearLocalPreview();
}

int KorvSdkAdaptor::getVideoFrame(const QString& sourceId, bool flag, ZkVideoFrame& frame,
                                  ZkVideoFormat format)
{
    // Fault mended: called through a null instance this crashes; render timers can
    // tick when the SDK failed to load, so the answer is "no frame" instead.
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return 0;
    // The UTF-8 bytes are a temporary that lasts until this call returns, so the pointer is good
    // for the call itself and no longer.
    return sdk->getVideoFrame(sourceId.toUtf8().constData(), flag, frame, format);
}

// The meter and volume getters answer 0 without an SDK, which a caller can't tell apart from
// silence or a volume of 0.
int KorvSdkAdaptor::getSpeakerPeakMeter()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getSpeakerPeakMeter() : 0;
}

int KorvSdkAdaptor::getSpeakerVolume()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getSpeakerVolume() : 0;
}

void KorvSdkAdaptor::setSpeakerVolume(int volume)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setSpeakerVolume(volume);
}

int KorvSdkAdaptor::getMicPeakMeter()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getMicPeakMeter() : 0;
}

int KorvSdkAdaptor::getMicVolume()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getMicVolume() : 0;
}

void KorvSdkAdaptor::setMicVolume(int volume)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setMicVolume(volume);
}

void KorvSdkAdaptor::startAudioCapture()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log("startAudioCapture");
    sdk->startAudioCapture();
}

void KorvSdkAdaptor::stopAudioCapture()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log("stopAudioCapture");
    sdk->stopAudioCapture();
}

void KorvSdkAdaptor::setAudioPeakMeterEnabled(bool enabled)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setAudioPeakMeterEnabled(enabled);
}

// Hands out the SDK's own pointer, not a copy, and null when there is no SDK, so callers have to
// check it before reading. The same goes for the monitor list, the device list and the two
// statistics getters.
ZkArray<ZkAudioMeterInfo>* KorvSdkAdaptor::getAudioPeakMeters()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getAudioPeakMeters() : nullptr;
}

void KorvSdkAdaptor::enablePulseHelper(bool enabled)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("enablePulseHelper : %1").arg(korvSdkLogFlag(enabled)));
    sdk->enablePulseHelper(enabled);
}

void* KorvSdkAdaptor::getMonitorList()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getMonitorList() : nullptr;
}

ZkArray<ZkMediaDevInfo>* KorvSdkAdaptor::getDevList(ZkMediaDevType type)
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getDevList(type) : nullptr;
}

void KorvSdkAdaptor::chooseDev(ZkMediaDevType type, const char* deviceId, const char* text, bool flag)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Choosing a speaker drops the kept mute mark; other device types leave it alone. It is
    // cleared before the SDK call, so code that reads the kept state during the switch already
    // sees the speaker as unmuted.
    if (type == ZkMediaDevSpeaker)
        m_kept->write([](KorvSdkKeptState::Values& kept) { kept.speakerMuted = false; });
    sdk->chooseDev(type, deviceId, text, flag);
    // A null device id is logged as empty text.
    log(QStringLiteral("Device => type %1, change to %2")
            .arg(int(type))
            .arg(deviceId ? QString::fromUtf8(deviceId) : QString()));
}

// Passes a device change on as a signal without touching the SDK. The list goes out by reference,
// so a directly connected slot works on the caller's own array.
void KorvSdkAdaptor::deviceChanged(const ZkMediaDevType& devType, const ZkMediaDevInfo& devInfo,
                                   ZkArray<ZkMediaDevInfo>& devs)
{
    emit sigDeviceChangedForMeeting(devType, devInfo, devs);
}

void KorvSdkAdaptor::startPlayWavFile(const QString& path, int value)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The SDK gets the path in GBK bytes rather than UTF-8; the encoded temporary lasts until the
    // end of this statement. The log line below uses the original text.
    sdk->startPlayWavFile(ZkGbkText::encode(path).c_str(), value);
    log(QStringLiteral("[#214599] %1 filePath = %2").arg(QLatin1String(__func__), path));
}

void KorvSdkAdaptor::stopPlayWavfile()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    sdk->stopPlayWavfile();
    log(QStringLiteral("[#214599] %1").arg(QLatin1String(__func__)));
}

void KorvSdkAdaptor::enableListnerTest(bool enabled)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->enableListnerTest(enabled);
}

// The last argument is ignored and the SDK is given false in its place.
void KorvSdkAdaptor::startContentSharing(ZkDualStreamMode mode, bool flag, bool)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->startContentSharing(mode, flag, false);
}

void KorvSdkAdaptor::stopContentSharing()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->stopContentSharing();
}

void KorvSdkAdaptor::startContentCapture(ZkContentCaptureType type, const ZkContentInfo& info, bool flag)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // On Wayland the capture helper is started in addition to the SDK and before it. The helper
    // may be absent, which is why it is checked separately; the SDK call is made in either case.
    // Pause, resume and stop keep this same order.
    if (m_isWayland) {
        log("_isWayland : startContentCapture");
        if (m_wayland)
            m_wayland->startContentCapture();
    }
    sdk->startContentCapture(type, const_cast<ZkContentInfo*>(&info), flag);
}

void KorvSdkAdaptor::pauseContentCapture()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    if (m_isWayland && m_wayland)
        m_wayland->pauseContentCapture();
    sdk->pauseContentCapture();
}

void KorvSdkAdaptor::resumeContentCapture()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The helper's counterpart to pauseContentCapture is named restart, not resume.
    if (m_isWayland && m_wayland)
        m_wayland->restartContentCapture();
    sdk->resumeContentCapture();
}

void KorvSdkAdaptor::stopContentCapture()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    if (m_isWayland) {
        log("_isWayland : stopContentCapture");
        if (m_wayland)
            m_wayland->stopContentCapture();
    }
    sdk->stopContentCapture();
}

void KorvSdkAdaptor::setNotIgnoreCaptureWnd(void* window)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setNotIgnoreCaptureWnd(window);
}

// Gives an empty list when the SDK is absent, has no list, or reports no entries, so callers need
// no null check.
ZkArray<ZkAppWindowInfo> KorvSdkAdaptor::getTopLevelAppList()
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return {};
    const ZkArray<ZkAppWindowInfo>* windows = sdk->getTopLevelAppList();
    if (!windows || windows->count <= 0 || !windows->data)
        return {};
    // The titles still point into the SDK's list; callers copy them at once.
    ZkArray<ZkAppWindowInfo> copy;
    copy.copyFrom(*windows);
    return copy;
}

// Without an SDK the four output values are left untouched, so callers should set them beforehand.
void KorvSdkAdaptor::getAppWindowVisibleArea(void* window, int& x, int& y, int& width, int& height)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getAppWindowVisibleArea(window, x, y, width, height);
}

bool KorvSdkAdaptor::getMonitorThumbnail(const std::string& monitorId, unsigned char*& pixels, int& width,
                                         int& height)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return false;
    // The SDK reports its result through the last argument. Starting from false means that a call
    // which leaves it unset counts as a failure.
    bool success = false;
    sdk->getMonitorThumbnail(monitorId.c_str(), pixels, width, height, &success);
    return success;
}

void KorvSdkAdaptor::updateContentCaptureRegion(const std::string& sourceId, int x, int y, int width,
                                                int height)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->updateContentCaptureRegion(sourceId.c_str(), x, y, width, height);
}

// Without an SDK the answer is the zero value of the type.
ZkMediaFileType KorvSdkAdaptor::getMediaFileType(const wchar_t* path)
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getMediaFileType(path) : ZkMediaFileType();
}

void KorvSdkAdaptor::seekContentCapture(long position)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->seekContentCapture(position);
}

void KorvSdkAdaptor::adjustContentVolume(float volume)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->adjustContentVolume(volume);
}

void KorvSdkAdaptor::setEnableMutilContent(bool enabled)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setEnableMutilContent(enabled);
}

void KorvSdkAdaptor::needSpeakerChanged(bool needed)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->needSpeakerChanged(needed);
}

void KorvSdkAdaptor::setEnableDualScreenMode(bool enabled)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setEnableDualScreenMode(enabled);
}

ZkStatistics* KorvSdkAdaptor::getStatistics()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getStatistics() : nullptr;
}

ZkDetailStatistics* KorvSdkAdaptor::getDetailStatistics()
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getDetailStatistics() : nullptr;
}

// This and the two requests below share one SDK call; the first argument tells them apart: 0 here,
// 1 for crash dumps, 2 for AElogUpload. Only this one carries a text from the caller.
void KorvSdkAdaptor::logUpload(const char* text)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->logUpload(0, text);
}

// Runs when ExceptionManager signals uploadCrashDump, over the direct connection made in
// _connectCrashDumps, so it executes on the thread that emits the signal.
void KorvSdkAdaptor::crashUpload()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->logUpload(1, "");
}

void KorvSdkAdaptor::AElogUpload()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->logUpload(2, "");
}

unsigned int KorvSdkAdaptor::getDumpFlagValue(ZkDumpType type)
{
    IKorvSDK* sdk = _sdk();
    return sdk ? sdk->getDumpFlagValue(type) : 0;
}

void KorvSdkAdaptor::setMediaDumpMask(unsigned int mask)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setMediaDumpMask(mask);
}

void KorvSdkAdaptor::saveDump()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->saveDump();
}

void KorvSdkAdaptor::enableAudioDump()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->enableAudioDump();
}

void KorvSdkAdaptor::disableAEDumper()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->disableAEDumper();
}

void KorvSdkAdaptor::markAEDumper()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->markAEDumper();
}

void KorvSdkAdaptor::enableAEDumper(const char* text, unsigned int value)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->enableAEDumper(text, value);
}

void KorvSdkAdaptor::enableEB(bool enabled)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->enableEB(enabled);
}

void KorvSdkAdaptor::startAIFace(bool start, ZkFaceType type)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // Only a start with type 0 sets the mark, and it is set before the SDK is called. Stopping
    // doesn't clear it here: after startAIFace(true, 0) and startAIFace(false, 0) it is still
    // true.
    if (start && int(type) == 0)
        m_kept->write([](KorvSdkKeptState::Values& kept) { kept.faceRecognitionStarted = true; });
    sdk->startAIFace(start, type);
}

void KorvSdkAdaptor::setVirtualBgMode(ZkVirtualBgMode mode)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setVirtualBgMode(mode);
}

// toStdString gives UTF-8, unlike the GBK path used for wav files.
void KorvSdkAdaptor::setVirtualBgImg(const QString& path)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setVirtualBgImg(path.toStdString().c_str());
}

void KorvSdkAdaptor::setVideoFilterEffect(ZkFilterStyle style, int level)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setVideoFilterEffect(style, level);
}

void KorvSdkAdaptor::setVideoBeautyEffect(ZkBeautyStyle style, int level)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->setVideoBeautyEffect(style, level);
}

void KorvSdkAdaptor::setVideoDenoiserOptions(bool enabled, ZkVideoDenoiserOptions options)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The first arg call fills %1 and %2 together, and the next two fill %3 and %4. The order
    // matters, because each single arg replaces the lowest number still left.
    log(QStringLiteral("(ManualMedia) %1 enabled:%2 mode:%3 level:%4")
            .arg(QLatin1String(__func__), korvSdkLogFlag(enabled))
            .arg(options.mode)
            .arg(options.level));
    sdk->setVideoDenoiserOptions(enabled, options);
}

void KorvSdkAdaptor::setVideoLowLightEnhanceOptions(bool enabled, ZkVideoLowLightEnhanceOptions options)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("(ManualMedia) %1 enabled:%2 mode:%3 level:%4")
            .arg(QLatin1String(__func__), korvSdkLogFlag(enabled))
            .arg(options.mode)
            .arg(options.level));
    sdk->setVideoLowLightEnhanceOptions(enabled, options);
}

void KorvSdkAdaptor::setRemoteContentSharpenEnabled(bool enabled)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("(ManualMedia) %1 enabled:%2 ").arg(QLatin1String(__func__), korvSdkLogFlag(enabled)));
    sdk->setRemoteContentSharpenEnabled(enabled);
}

void KorvSdkAdaptor::audioCaptureLimitSourceKey(int value, bool flag1, bool flag2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->audioCaptureLimitSourceKey(value, flag1, flag2);
}

void KorvSdkAdaptor::clearAudioCaptureLimitSourceKey(bool flag)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->clearAudioCaptureLimitSourceKey(flag);
}

void KorvSdkAdaptor::closeExtraMediaSession(int value)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->closeExtraMediaSession(value);
}

void KorvSdkAdaptor::openExtraMediaSession(ZkSessionInfo info)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->openExtraMediaSession(info);
}

void KorvSdkAdaptor::updataExtraMediaSession(ZkSessionInfo info)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->updataExtraMediaSession(info);
}

void KorvSdkAdaptor::orientationChanged(int orientation)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->orientationChanged(orientation);
}

void KorvSdkAdaptor::setManualMedia(const QVector<ZkMediaManualItem>& items)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // The SDK wants its own array type, so the items are copied over in order. An empty vector is
    // still sent, as an array of size 0.
    ZkArray<ZkMediaManualItem> array(items.size());
    for (int i = 0; i < array.size(); ++i)
        array[i] = items.at(i);
    sdk->setManualMedia(&array);
}

// The pixel buffer is passed on as it is, without a copy or a check of size against width and
// height; the caller must get these to agree.
void KorvSdkAdaptor::putContentData(void* pixels, unsigned long size, int width, int height, int format)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log("putContentData");
    sdk->putContentData(pixels, size, width, height, format);
}

// Decides on first use and then answers from the kept state. A separate decided mark is needed
// because false is a valid result; without it, a machine with translucency off would repeat the
// whole check on each call.
bool KorvSdkAdaptor::enableTranslucenceVideoWindow()
{
    if (!m_kept->read([](const KorvSdkKeptState::Values& kept) { return kept.translucenceDecided; }))
        _initEnableTranslucenceVideoWindow();
    return m_kept->read([](const KorvSdkKeptState::Values& kept) { return kept.translucentVideoWindow; });
}

// Translucency starts from what the system check allows, and the client configuration can then
// veto it by CPU model or by system version. The configuration has to be in the kept state before
// the first call: empty lists veto nothing, and the result is then kept as decided.
void KorvSdkAdaptor::_initEnableTranslucenceVideoWindow()
{
    const QString cpu = ZkSystemInfo::cpuInfo();
    const QString product = ZkSystemInfo::systemProductInfo();
    // The leading word is a fixed label, written whatever the outcome. The verdict is the last
    // word of the line, after the reason for a veto if there was one.
    QString line = QStringLiteral("%1, %2, %3, %4")
                       .arg(QStringLiteral("disableTrans"), cpu, product, QSysInfo::machineHostName());
    QStringList cpuModels;
    QStringList osVersions;
    // Both lists are copied out as QStrings, so the matching below works on local data and the
    // kept state is not held during it.
    m_kept->read([&](const KorvSdkKeptState::Values& kept) {
        for (const ZkString& model : kept.clientConfig.ui.cpuModels)
            cpuModels << QString::fromUtf8(model.c_str());
        for (const ZkString& version : kept.clientConfig.ui.osVersions)
            osVersions << QString::fromUtf8(version.c_str());
    });

    bool enabled = ZkSystemInfo::enableRenderVideoByTransparent();
    if (enabled && !cpu.isEmpty()) {
        // Drops the clock speed after the "@": "Some CPU 100 @ 2.00GHz" becomes "Some CPU 100".
        // Text without "@" is used whole. The comparison is exact and case-sensitive, so a listed
        // model must be the full name, not a part of it.
        const QString model = cpu.split(QLatin1Char('@')).first().trimmed();
        for (const QString& listed : qAsConst(cpuModels)) {
            if (listed.trimmed() == model) {
                line += QStringLiteral(", disable by cpu: ") + listed;
                enabled = false;
                break;
            }
        }
    }
    // Skipped once the CPU has vetoed, so the log line names one reason at most.
    if (enabled && !product.isEmpty()) {
        const QStringList parts = product.split(QLatin1Char('-'));
        // Builds two names to match. From "Name-Edition-7" come "Name" and "Name-7": the second
        // part is left out, so an entry can cover every version or a single one. With fewer than
        // three parts both names are the same, and parts after the third are ignored.
        QStringList joined{parts.first()};
        if (parts.size() >= 3)
            joined << parts.at(2);
        const QString name = parts.first().trimmed();
        const QString nameAndVersion = joined.join(QLatin1Char('-')).trimmed();
        for (const QString& listed : qAsConst(osVersions)) {
            const QString version = listed.trimmed();
            // An entry "Name" matches whatever the version; "Name-7" matches that version alone.
            // "Name-Edition" matches neither, since the second part is never in the names.
            if (version == name || version == nameAndVersion) {
                line += QStringLiteral(", disable by windows version: ") + listed;
                enabled = false;
                break;
            }
        }
    }
    line += enabled ? QStringLiteral(", enableTrans") : QStringLiteral(", disableTrans");
    log(line);
    // The result and the decided mark are stored in one write, so that the mark doesn't stand
    // without its result.
    m_kept->write([enabled](KorvSdkKeptState::Values& kept) {
        kept.translucentVideoWindow = enabled;
        kept.translucenceDecided = true;
    });
}
