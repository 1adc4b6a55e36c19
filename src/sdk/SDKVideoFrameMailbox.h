#pragma once

#include "sdk/SDKVideoFrameWrapper.h"

#include <QObject>
#include <QString>

class KorvSdkAdaptor;

// Takes the adaptor's pushed frames of one source for one receiver. Frames
// that queued up while the receiver was busy are handed over as the newest of
// them only.
class SDKVideoFrameMailbox : public QObject
{
    Q_OBJECT

public:
    explicit SDKVideoFrameMailbox(const QString& sourceId, QObject* parent = nullptr);

    // Takes the source's frames that the adaptor pushes, until destroyed.
    void attach(KorvSdkAdaptor* adaptor);

    QString sourceId() const { return m_sourceId; }

signals:
    // On this object's thread, with the newest frame of the source.
    void sigFrameReady(const QString& sourceId, const SDKVideoFrameWrapper& frame);

protected:
    bool event(QEvent* event) override;

private:
    void _take(const QString& sourceId, const SDKVideoFrameWrapper& frame);

    const QString m_sourceId;
    QMetaObject::Connection m_connection;
    SDKVideoFrameWrapper m_pending;
    bool m_hasPending = false;
};
