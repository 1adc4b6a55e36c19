#pragma once

#include <QMutex>
#include <QVector>

namespace KorvSDK {
struct ZkVideoFrame;
}
class SDKVideoFrameMailbox;

// Takes the frames the SDK pushes, on the SDK's thread, to the mailboxes of
// their source: a frame is copied once for all of them, and not at all when
// nobody takes its source.
class SDKVideoFrameRouter
{
public:
    void add(SDKVideoFrameMailbox* mailbox);
    // Once this returns, no frame is being put into the mailbox.
    void remove(SDKVideoFrameMailbox* mailbox);
    // False when nobody takes the source or the frame could not be copied.
    bool route(const char* sourceId, const KorvSDK::ZkVideoFrame& frame);

private:
    QMutex m_mutex;
    QVector<SDKVideoFrameMailbox*> m_mailboxes;
};
