/*
 * Keeps the state of face detection and nameplates between the SDK adaptor and its listeners.
 * Adaptor signals bring in the authorisation, the call state and the face reports; requests go
 * back through startAIFace and switchEB, which refuse while m_faceAllowed is false. A connected
 * call empties the collected faces and may start nameplates, and reports are dropped outside a
 * call. Faces gather by id in m_faces, and each report with details emits the whole collection.
 */
#include "sdk/AIFaceManager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkProcessSingleton.h"
#include "app/ZkStatisticsManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"


using namespace KorvSDK;

namespace {
constexpr int FaceDetection = 0;
constexpr int Nameplate = 2;
constexpr int CallConnected = 0;
constexpr int CallDisconnected = 1;
} // namespace

AIFaceManager* AIFaceManager::instance()
{
    static ZkProcessSingleton<AIFaceManager> holder;
    return holder.get([] { return new AIFaceManager; });
}

AIFaceManager::AIFaceManager(QObject* parent) : QObject(parent)
{
    // Before the connections: face reports arrive queued, as copies.
    KorvSdkMetaTypes::registerAll();
    qRegisterMetaType<QList<FaceInfo>>("QList<FaceInfo>");
    UILogImpl("UI", 2, "AIFaceManager init");
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    connect(adaptor, &KorvSdkAdaptor::sigConfStateChanged, this, &AIFaceManager::onConfStateChanged);
    connect(adaptor, &KorvSdkAdaptor::sigCanUseFaceRecognition, this,
            &AIFaceManager::onCanUseFaceRecognition);
    connect(adaptor, &KorvSdkAdaptor::sigAIFaceInfoResult, this, &AIFaceManager::onRecvFaceInfo);
}

bool AIFaceManager::getEnableFace()
{
    return m_faceAllowed;
}

// The stored switch counts only while authorised, and reads as off when it was never stored.
bool AIFaceManager::getEnableEB()
{
    if (!m_faceAllowed)
        return false;
    return ZkCache::instance()->getBool(ZkCacheKey::faceDetectEnable(), false);
}

bool AIFaceManager::isDetectingFace()
{
    return m_faceAllowed && m_detecting;
}

void AIFaceManager::_refuse(const char* operation)
{
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("Face => not auth for ") + QLatin1String(operation));
}

void AIFaceManager::startAIFace(bool on, ZkFaceType type)
{
    if (!m_faceAllowed) {
        _refuse("startAIFace");
        return;
    }
    UILogImpl("UI", 2, "Face => startAIFace %d, type %d", on ? 1 : 0, int(type));
    // Only type 0 moves m_detecting: starting nameplates, type 2, leaves it alone. A refused
    // request returns earlier and changes nothing, even when it asks to switch off.
    if (int(type) == FaceDetection)
        m_detecting = on;
    KorvSdkAdaptor::getInstance()->startAIFace(on, type);
}

void AIFaceManager::notiFDMode(int m)
{
    UILogImpl("UI", 2, "Face => notiFDMode %d", m);
    m_fdMode = m;
    emit sigFDMode(m);
}

void AIFaceManager::onCanUseFaceRecognition(bool enable, const QString& enterprise)
{
    UILogImpl("UI", 2, "Face => auth %d enterprise %s", enable ? 1 : 0, enterprise.toUtf8().constData());
    // Must come before switchEB, as both getEnableEB and switchEB read it. When authorisation is
    // withdrawn, switchEB(false) is refused before it reaches the cache, so the stored choice
    // survives until authorisation returns.
    m_faceAllowed = enable;
    switchEB(getEnableEB());
    emit sigFaceAuthChanged(enable);
}

void AIFaceManager::switchEB(bool c)
{
    if (!m_faceAllowed) {
        _refuse("switchEB");
        return;
    }
    UILogImpl("UI", 2, "Face => switchEB %d", c ? 1 : 0);
    ZkCache::instance()->set(c, ZkCacheKey::faceDetectEnable());
    KorvSdkAdaptor::getInstance()->enableEB(c);
    emit sigFaceEBChanged(c);
}

void AIFaceManager::lfdChecked(bool c)
{
    // This flag filters reports in onRecvFaceInfo, whereas m_detecting follows accepted start
    // requests.
    m_faceDetectionChecked = c;
    startAIFace(c, ZkFaceType(FaceDetection));
    emit sigFDChanged(c);
}

// Acts on the running SDK only; the lasting choice is stored by switchEB.
void AIFaceManager::lebChecked(bool c)
{
    startAIFace(c, ZkFaceType(Nameplate));
    emit sigEBChanged(c);
}

void AIFaceManager::onConfStateChanged(const ZkCallStateInfo& callStateInfo)
{
    if (callStateInfo.callState == CallConnected) {
        m_inCall = true;
        // Cleared on connecting, not on hanging up, so faces of the previous call stay until the
        // next one starts.
        m_faces.clear();
        if (qstrcmp(callStateInfo.numberType.c_str(), "CONFERENCE") == 0 && getEnableEB())
            lebChecked(true);
    } else if (callStateInfo.callState == CallDisconnected) {
        m_inCall = false;
        m_detecting = false;
    }
}

// Types 0 and 1 are passed on only with the detection switch on. The unsigned comparison lets type
// 2 through, and a negative type too, as it turns into a very large number.
void AIFaceManager::onRecvFaceInfo(const ZkFace& face)
{
    UILogImpl("UI", 2, "AIFaceManager::onRecvFaceInfo %d", face.isLocal ? 1 : 0);
    if (!m_inCall)
        return;
    const int count = face.details.size() > 0 ? face.details.size() : 0;
    UILogImpl("UI", 2, "Face => onRecvFace %d, count %d", face.faceType, count);
    // Nameplates are drawn whatever the detection switch says.
    if (unsigned(face.faceType) > 1 || m_faceDetectionChecked)
        emit sigFaceChanged(face);
    // An empty report may already have gone out through sigFaceChanged, but it leaves the
    // collected faces as they are.
    if (count == 0)
        return;
    for (const ZkFaceDetailInfo& detail : face.details) {
        const FaceInfo info = FaceInfo::fromDetail(detail);
        UILogImpl("UI", 2, "AIFaceManager::onRecvFaceInfo--detail  %d %s %s", int(detail.texts[0].length),
                  detail.texts[0].c_str(), detail.texts[4].c_str());
        // Entries add up through the call: a report with ids 1 and 2 followed by one with id 3
        // makes the second signal carry all three.
        m_faces.insert(info.faceId, info);
    }
    UILogImpl("UI", 2, "AIFaceManager::onRecvFaceInfo emit");
    emit sigFaceInfoChanged(m_faces.values());
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_StaConfStatus, QStringLiteral("faceRecognition"));
}
