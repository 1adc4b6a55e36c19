#pragma once

#include "app/ZkAbilityType.h"

#include <QObject>

// The features this client offers the server, and which of them the server
// confirmed in its last capability answer. Windows ask checkCapabilityState
// before they offer a feature that needs the server's support.
class ZkCapability : public QObject
{
    Q_OBJECT

public:
    // Safe from any thread; everything else runs on the main thread.
    static ZkCapability* instance();

    // The mask handed to the SDK at start-up and reported by updateCapability.
    qint64 localCapability() const { return m_localCapability; }
    // Reports the local mask; the answer arrives as sigCapabilityUpdated.
    void updateCapability();
    // False while the last answer carried an error code; true before any answer.
    bool isValid() const;
    // True when the server confirmed `ability` in its last answer; false before any.
    bool checkCapabilityState(KorvSDK::ZkAbilityType ability) const;

signals:
    void sigCapabilityUpdated();

private:
    ZkCapability();

    // Runs queued on this object's thread.
    void onReportCapabilityResult(int code, const QString& message, qint64 mask);

    qint64 m_localCapability;
    int m_resultCode = 0;
    QString m_resultMessage;
    qint64 m_confirmedMask = 0;
};
