/*
 * Drives local recording through the SDK adaptor and keeps the state the client needs between
 * calls. Requests go straight to the adaptor, while status and result reports return as signals,
 * update the stored state and are emitted again for the UI. The business id from those reports is
 * what a later stop request sends back. The layout half builds elements whose rectangles are
 * fractions of the recorded canvas, either covering all of it or taken from the tile geometry
 * callback set for the meeting layout, and packs them into the SDK's array type.
 */
#include "sdk/RecordManager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkProcessSingleton.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZkGbkText.h"

#include <QDir>

using namespace KorvSDK;

namespace {
// Stream state of a stream whose video is received or sent.
constexpr int VideoReceived = 5;
} // namespace

RecordManager* RecordManager::instance()
{
    static ZkProcessSingleton<RecordManager> holder;
    return holder.get([] { return new RecordManager; });
}

RecordManager::RecordManager(QObject* parent) : QObject(parent)
{
    // The adaptor emits on the SDK's threads; these reach this object queued.
    qRegisterMetaType<ZkLocalRecordErrorType>("ZkLocalRecordErrorType");
    // A queued call stores copies of its arguments, which Qt can do only for types known to its
    // meta-type system.
    qRegisterMetaType<std::vector<ZkLocalRecording>>("std::vector<ZkLocalRecording>");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    connect(adaptor, &KorvSdkAdaptor::sigLocalRecordStatusChanged, this,
            &RecordManager::onLocalRecordStatusChanged);
    connect(adaptor, &KorvSdkAdaptor::sigLocalRecordResult, this, &RecordManager::onLocalRecordResult);
    connect(adaptor, &KorvSdkAdaptor::sigLocalRecordDbChanged, this, &RecordManager::onLocalRecordDbChanged);
}

// Leaves m_bizId alone: the id of the new recording becomes known only with a status or result
// report.
void RecordManager::startLocalRecord(const QString& filePath, ZkLocalRecordType type, ZkLocalRecordMode mode,
                                     ZkVideoResolution resolution, bool flag,
                                     const ZkLocalRecordBusinessInfo& businessInfo)
{
    // Named so that the bytes behind constData() live through the call. This path goes out as
    // UTF-8, unlike the directory in setRecordingsFilePath, which is GBK.
    const QByteArray path = filePath.toUtf8();
    KorvSdkAdaptor::getInstance()->startLocalRecord(path.constData(), type, mode, resolution, flag,
                                                    businessInfo);
    // Running at once; the SDK's next status report overwrites it.
    m_running = true;
}

// Identifies the recording by the id last reported. The running flag drops without waiting for the
// SDK, and a later status report can still overwrite it.
void RecordManager::stopLocalRecord()
{
    const QByteArray bizId = m_bizId.toUtf8();
    KorvSdkAdaptor::getInstance()->stopLocalRecord(bizId.constData());
    m_running = false;
}

void RecordManager::updateLocalRecordLayout(const ZkLocalRecordLayout& layout)
{
    KorvSdkAdaptor::getInstance()->updateLocalRecordLayout(layout);
}

QString RecordManager::getRecordingsFilePath() const
{
    const QString stored = ZkCache::instance()->getString(ZkCacheKey::localRecordingFilePath());
    return stored.isEmpty() ? ZkConfig::recordDirectory() : stored;
}

// The cache must be written before the directory step, because _makeDefaultSaveDirIfNeeded reads
// the path back through getRecordingsFilePath.
void RecordManager::setRecordingsFilePath(const QString& path)
{
    const std::string directory = ZkGbkText::encode(path);
    ZkLocalRecordStorePath storePath;
    storePath.directory = directory.c_str();
    storePath.reserved = "";
    KorvSdkAdaptor::getInstance()->setRecordingsFilePath(storePath);
    ZkCache::instance()->set(path, ZkCacheKey::localRecordingFilePath());
    _makeDefaultSaveDirIfNeeded();
}

// Creates only the default directory; a path chosen elsewhere is left as it is. The comparison is
// on the exact text, so another spelling of the default path counts as a different one.
void RecordManager::_makeDefaultSaveDirIfNeeded()
{
    const QString defaultDirectory = ZkConfig::recordDirectory();
    if (getRecordingsFilePath() != defaultDirectory || QDir(defaultDirectory).exists())
        return;
    // mkdir makes just the last level, so the parent must already exist; a failure is logged and
    // not reported to the caller.
    const bool ok = QDir().mkdir(defaultDirectory);
    UILogImpl("UI", 2, "%s ok:%d", __func__, ok ? 1 : 0);
}

// Layout and callback are kept as a pair: a null layout also drops the callback and whatever it
// captured.
void RecordManager::setMeetingLayout(const QObject* layout, TileGeometryProvider provider)
{
    m_meetingLayout = layout;
    m_tileGeometry = layout ? std::move(provider) : TileGeometryProvider();
}

bool RecordManager::isLocalRecordEnabled() const
{
    return KorvSdkAdaptor::getInstance()->isLocalRecordAllowed();
}

// Covers the canvas from (0, 0) with width and height 1. The one flag decides both content and
// videoReceived, so shared content counts as received video and the preview does not.
ZkLocalRecordLayoutElement RecordManager::_wholeCanvasElement(bool content) const
{
    ZkLocalRecordLayoutElement element;
    element.sourceId = ZkString("");
    element.channelId = 0;
    element.localVideoSource = true;
    element.content = content;
    // ZkString copies the bytes, so the temporary UTF-8 buffer may go away after this statement.
    element.displayName = ZkString(KorvSdkAdaptor::getInstance()->getUserName().toUtf8().constData());
    element.videoReceived = content;
    element.audioMute = true;
    element.left = 0;
    element.top = 0;
    element.width = 1;
    element.height = 1;
    return element;
}

ZkLocalRecordLayoutElement RecordManager::getSelfContentRecordLayoutElement() const
{
    const ZkLocalRecordLayoutElement element = _wholeCanvasElement(true);
    UILogImpl(
        "UI", 2,
        "[updateLocalRecordLayout] self content, geometry = { left: %f, top: %f, width: %f, height: %f }",
        double(element.left), double(element.top), double(element.width), double(element.height));
    return element;
}

ZkLocalRecordLayoutElement RecordManager::getLocalPreviewRecordLayoutElementWhenOnhold() const
{
    const ZkLocalRecordLayoutElement element = _wholeCanvasElement(false);
    UILogImpl(
        "UI", 2,
        "[updateLocalRecordLayout] local preview, geometry = { left: %f, top: %f, width: %f, height: %f }",
        double(element.left), double(element.top), double(element.width), double(element.height));
    return element;
}

// A stream lacking its source id, display name or call URI yields a default element, so callers
// must be ready for one without a source.
ZkLocalRecordLayoutElement RecordManager::getRecordLayoutElementWithVideoCell(ZkVideoStreamInfo stream,
                                                                              bool local) const
{
    if (stream.dataSourceId.length <= 0 || stream.displayName.length <= 0 || stream.callUri.length <= 0)
        return ZkLocalRecordLayoutElement();

    ZkLocalRecordLayoutElement element;
    // The SDK names a recorded stream by its call URI.
    element.sourceId = stream.callUri;
    element.channelId = 0;
    element.localVideoSource = local;
    element.content = stream.isContent;
    element.displayName = stream.displayName;
    element.videoReceived = stream.videoState == VideoReceived;
    element.audioMute = stream.isAudioMute;

    if (m_meetingLayout && m_tileGeometry) {
        // Expected order is left, top, width, height. value() gives 0 for a missing entry, so an
        // empty answer becomes a zero-sized rectangle, which the check below logs.
        const QVector<float> rect =
            m_tileGeometry(QString::fromLatin1(stream.callUri.c_str()), stream.isContent);
        element.left = rect.value(0);
        element.top = rect.value(1);
        element.width = rect.value(2);
        element.height = rect.value(3);
    }
    // The rectangle must have a positive size and lie within 0 to 1: left 0.5 with width 0.5 ends
    // at 1 and passes, left 0.75 with width 0.5 ends at 1.25 and does not. A failing element is
    // logged but still returned unchanged.
    if (element.left + element.width > 1 || element.top + element.height > 1 || element.left < 0 ||
        element.top < 0 || element.width <= 0 || element.height <= 0) {
        UILogImpl("UI", 2,
                  "[updateLocalRecordLayout] invalid element remoteName: %s, geometry = { left: %f, top: %f, "
                  "width: %f, height: %f }",
                  element.displayName.c_str(), double(element.left), double(element.top),
                  double(element.width), double(element.height));
    }
    return element;
}

ZkArray<ZkLocalRecordLayoutElement>
RecordManager::convertToZkArray(QVector<ZkLocalRecordLayoutElement> elements)
{
    // When the list is empty or allocation fails the array has count 0, so the loop is bounded by
    // array.size() rather than by the list, and nothing is written through a null block.
    ZkArray<ZkLocalRecordLayoutElement> array(elements.size());
    // Element copies carry their own copies of the texts.
    for (int i = 0; i < array.size(); ++i)
        array[i] = elements.at(i);
    // ZkArray cannot be copied; returning it hands its block to the caller.
    return array;
}

// The SDK's word replaces the flag set early by start and stop. Both fields are stored before the
// signal goes out, so directly called handlers already see the new state.
void RecordManager::onLocalRecordStatusChanged(bool isInRecord, const QString& bizId)
{
    UILogImpl("UI", 2, "%s isInRecord=%d, bizId=%s", __func__, isInRecord ? 1 : 0,
              bizId.toUtf8().constData());
    m_running = isInRecord;
    m_bizId = bizId;
    emit sigLocalRecordStatusChanged(isInRecord, bizId);
}

// Records the id but leaves m_running alone, even on failure; only a status report or a start or
// stop request changes that flag.
void RecordManager::onLocalRecordResult(bool isSuccess, ZkLocalRecordErrorType code, const QString& filePath,
                                        const QString& bizId)
{
    UILogImpl("UI", 2, "%s isSuccess=%d, code=%d, filePath=%s, bizId=%s", __func__, isSuccess ? 1 : 0,
              int(code), filePath.toUtf8().constData(), bizId.toUtf8().constData());
    m_bizId = bizId;
    emit sigLocalRecordResult(isSuccess, code, filePath, bizId);
}

void RecordManager::onLocalRecordDbChanged(const std::vector<ZkLocalRecording>&) {}
