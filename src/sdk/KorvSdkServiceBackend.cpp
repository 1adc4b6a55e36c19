/*
 * Connects the application's service interface to the SDK adaptor in both directions. Requests are
 * handed straight to the adaptor singleton, while its answers arrive as signals that the
 * constructor's lambdas unpack, convert from UTF-8 and emit again as this class's own signals. One
 * call to install() must come first, since it creates the object that makes these connections.
 */
#include "sdk/KorvSdkServiceBackend.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

namespace {
// Participant details carry the call URI and the avatar address at these places.
constexpr int kCallUriText = 2;
constexpr int kAvatarUrlText = 7;
} // namespace

void KorvSdkServiceBackend::install()
{
    // Built on the first call and never deleted, so the connections last as long as the process; a
    // later call installs the same object again. The first caller's thread becomes the thread that
    // receives the answers.
    static KorvSdkServiceBackend* backend = new KorvSdkServiceBackend;
    ZkServiceBackend::install(backend);
}

KorvSdkServiceBackend::KorvSdkServiceBackend()
{
    // The adaptor emits on the SDK's threads; the automatic connections bring
    // each answer to this object's thread before it is passed on.
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    connect(adaptor, &KorvSdkAdaptor::sigConnectionChanged, this,
            [this](bool connected) { emit sigConnectionChanged(connected); });
    connect(adaptor, &KorvSdkAdaptor::sigReportCapabilityResult, this,
            [this](const KorvSDK::ZkCapabilityResult& result) {
                emit sigCapabilityResult(result.resultCode, QString::fromUtf8(result.message.c_str()),
                                         result.abilityMask);
            });
    connect(adaptor, &KorvSdkAdaptor::sigGetParticipantInfo, this,
            [this](const KorvSDK::ZkCallableInfo& info) {
                // The text list must hold at least eight entries, because index 7 is read without
                // a size check.
                emit sigParticipantInfo(QString::fromUtf8(info.texts[kCallUriText].c_str()),
                                        QString::fromUtf8(info.texts[kAvatarUrlText].c_str()));
            });
    connect(adaptor, &KorvSdkAdaptor::sigDownloadResult, this,
            [this](const KorvSDK::ZkDownloadStatusInfo& info) {
                emit sigDownloadResult(QString::fromUtf8(info.url.c_str()), info.status);
            });
}

void KorvSdkServiceBackend::log(const char* line)
{
    KorvSdkAdaptor::getInstance()->log(line);
}

void KorvSdkServiceBackend::updateRestServer(const QString& address)
{
    KorvSdkAdaptor::getInstance()->updateRestServer(address);
}

void KorvSdkServiceBackend::reportCapability(qint64 mask)
{
    KorvSdkAdaptor::getInstance()->reportCapability(mask);
}

void KorvSdkServiceBackend::queryParticipantInfo(const QString& callUri)
{
    // The UTF-8 buffer is a temporary that dies when this statement ends, so the pointer is valid
    // just during the call.
    KorvSdkAdaptor::getInstance()->queryParticipantInfo(callUri.toUtf8().constData());
}

void KorvSdkServiceBackend::downloadFile(const QString& url, const QString& directory)
{
    KorvSdkAdaptor::getInstance()->downloadFile(url, directory);
}
