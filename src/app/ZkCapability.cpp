/*
 * Sends a fixed feature mask to the backend and keeps the code, message and mask of the latest
 * answer for later queries. A report returns nothing itself: the backend's signal brings the
 * answer to the slot, which stores it and then notifies listeners.
 */
#include "app/ZkCapability.h"

#include "app/ZkProcessSingleton.h"
#include "app/ZkServiceBackend.h"

#include <QCoreApplication>

namespace {
using namespace KorvSDK;

// Every ability some window of this client asks about.
constexpr qint64 kLocalCapability = ZkAbilitySingleEmailFindPwd | ZkAbilityAPIGateway | ZkAbilityIMSendDocument
                                    | ZkAbilityChangeSitePath | ZkAbilityWaitingRoomChat | ZkAbilityIMSendImage
                                    | ZkAbilityPublicServer | ZkAbilityPrivateServerV6 | ZkAbilityDynamicErrorCode
                                    | ZkAbilityMeetingControlVideo;
static_assert(kLocalCapability == 0x25A4C6, "the mask the server knows this client by");

} // namespace

ZkCapability* ZkCapability::instance()
{
    static ZkProcessSingleton<ZkCapability> holder;
    return holder.get([] { return new ZkCapability; });
}

ZkCapability::ZkCapability() : m_localCapability(kLocalCapability)
{
    // Whichever thread asks first, answers are handled on the main thread.
    if (QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
    // With this object as receiver, a signal emitted on another thread is queued to the thread
    // chosen above.
    connect(ZkServiceBackend::instance(), &ZkServiceBackend::sigCapabilityResult, this,
            &ZkCapability::onReportCapabilityResult);
}

void ZkCapability::updateCapability()
{
    ZkServiceBackend::instance()->reportCapability(m_localCapability);
}

bool ZkCapability::isValid() const
{
    return m_resultCode == 0;
}

bool ZkCapability::checkCapabilityState(KorvSDK::ZkAbilityType ability) const
{
    // For a value with several bits set, one confirmed bit is enough.
    return (qint64(ability) & m_confirmedMask) != 0;
}

void ZkCapability::onReportCapabilityResult(int code, const QString& message, qint64 mask)
{
    m_resultCode = code;
    m_resultMessage = message;
    m_confirmedMask = mask;
    // Comes after the three assignments, so a listener that queries at once sees the new answer.
    emit sigCapabilityUpdated();
}
