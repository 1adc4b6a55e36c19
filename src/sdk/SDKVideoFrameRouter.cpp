#include "sdk/SDKVideoFrameRouter.h"

#include "sdk/SDKVideoFrameMailbox.h"
#include "sdk/SDKVideoFrameWrapper.h"

#include <cstring>

void SDKVideoFrameRouter::add(SDKVideoFrameMailbox* mailbox)
{
    QMutexLocker lock(&m_mutex);
    if (!m_mailboxes.contains(mailbox))
        m_mailboxes.append(mailbox);
}

void SDKVideoFrameRouter::remove(SDKVideoFrameMailbox* mailbox)
{
    QMutexLocker lock(&m_mutex);
    m_mailboxes.removeAll(mailbox);
}

bool SDKVideoFrameRouter::route(const char* sourceId, const KorvSDK::ZkVideoFrame& frame)
{
    if (!sourceId)
        return false;
    // Held while putting, so that a mailbox being removed is never put into.
    QMutexLocker lock(&m_mutex);
    // A frame not taken yet gives way to this one before the copy, so that
    // the copy goes into the buffer written last.
    for (SDKVideoFrameMailbox* mailbox : qAsConst(m_mailboxes)) {
        if (std::strcmp(mailbox->sourceKey().constData(), sourceId) == 0)
            mailbox->dropUntaken();
    }
    SDKVideoFrameWrapper copy;
    bool copied = false;
    for (SDKVideoFrameMailbox* mailbox : qAsConst(m_mailboxes)) {
        if (std::strcmp(mailbox->sourceKey().constData(), sourceId) != 0)
            continue;
        // One copy for every receiver of the source, in the first one's buffers.
        if (!copied && !copy.copyFrom(frame, mailbox->buffers()))
            return false;
        copied = true;
        mailbox->put(copy);
    }
    return copied;
}
