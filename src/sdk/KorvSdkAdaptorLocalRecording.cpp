// Local recording requests (slots 158 to 161) and the recording permission.

#include "sdk/IKorvSDK.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"

using namespace KorvSDK;

// Does nothing when there is no SDK, and returns nothing, so a caller can't tell from this call
// whether recording was asked for.
void KorvSdkAdaptor::startLocalRecord(const char* path, ZkLocalRecordType type, ZkLocalRecordMode mode,
                                      ZkVideoResolution resolution, bool flag,
                                      const ZkLocalRecordBusinessInfo& businessInfo)
{
    // The business information belongs to the caller and is passed through unread.
    if (IKorvSDK* sdk = _sdk())
        sdk->startLocalRecord(path, type, mode, resolution, flag,
                              const_cast<ZkLocalRecordBusinessInfo*>(&businessInfo));
}

void KorvSdkAdaptor::stopLocalRecord(const char* bizId)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->stopLocalRecord(bizId);
}

// The layout is logged through its own description before it is handed on, so a request appears in
// the log even if the SDK then rejects it.
void KorvSdkAdaptor::updateLocalRecordLayout(const ZkLocalRecordLayout& layout)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("%1 layout = %2")
            .arg(QLatin1String(__func__), QString::fromStdString(layout.description())));
    // The SDK takes a pointer it could write through, so it gets a local copy and the caller's
    // const layout stays as it was.
    ZkLocalRecordLayout copy = layout;
    sdk->updateLocalRecordLayout(&copy);
}

void KorvSdkAdaptor::setRecordingsFilePath(const ZkLocalRecordStorePath& path)
{
    if (IKorvSDK* sdk = _sdk()) {
        ZkLocalRecordStorePath copy = path;
        sdk->setRecordingsFilePath(&copy);
    }
}

// Answers from the kept client configuration rather than from the SDK, so it needs no null check.
bool KorvSdkAdaptor::isShowCloudRecord() const
{
    return m_kept->read([](const KorvSdkKeptState::Values& kept) {
        return kept.clientConfig.ui.switchesA[ZkUICustomizationInfo::CloudRecord];
    });
}

// Reads entry 12 of the same switch array that isShowCloudRecord reads through a named index; the
// two must keep matching the array's layout.
bool KorvSdkAdaptor::isLocalRecordAllowed() const
{
    return m_kept->read(
        [](const KorvSdkKeptState::Values& kept) { return kept.clientConfig.ui.switchesA[12]; });
}
