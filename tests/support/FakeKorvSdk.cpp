/*
 * Keeps what the fake's slots were asked and what they are to answer, and turns call arguments
 * into variants a test can compare. A generated slot first decodes its arguments, then records the
 * request, then looks up its result. Requests and set results share one mutex, so tests and
 * calling threads may use them at the same time. The callbacks pointer is caught while arguments
 * are decoded, so fire() does nothing until a slot has received one.
 */
#include "support/FakeKorvSdk.h"

#include "sdk/KorvSdkRecords.h"

#include <thread>

namespace ZkTest {

// Hands back a copy made under the lock, so a caller can walk it while other threads go on
// recording.
QList<FakeKorvSdk::Request> FakeKorvSdk::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

QList<FakeKorvSdk::Request> FakeKorvSdk::requests(int slot) const
{
    // Filters the copy from requests() and takes no lock itself: the mutex is not recursive, and
    // holding it across that call would deadlock.
    QList<Request> matching;
    for (const Request& request : requests()) {
        if (request.slot == slot)
            matching << request;
    }
    return matching;
}

void FakeKorvSdk::clearRequests()
{
    // Only the record is emptied; set results, answers and the callbacks stay.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

void FakeKorvSdk::setIntResult(int slot, int result)
{
    // A function set with setIntAnswer for the same slot still wins over this value.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_intResults.insert(slot, result);
}

void FakeKorvSdk::setIntAnswer(int slot, std::function<int(const QVariantList&)> answer)
{
    // _result() copies the function and calls it after unlocking, so an answer may itself call
    // requests() or set results. It must not be empty, since it is called unchecked.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_intAnswers.insert(slot, std::move(answer));
}

void FakeKorvSdk::setPointerResult(int slot, void* result)
{
    // The slot casts this void* straight to its return type, so pass a pointer of exactly that
    // type; a base class offset would not be adjusted.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pointerResults.insert(slot, result);
}

void FakeKorvSdk::fire(const std::function<void(KorvSDK::IKorvSDKCallbacks&)>& callback, Thread thread)
{
    KorvSDK::IKorvSDKCallbacks* target = m_callbacks;
    if (!target)
        return;
    if (thread == Thread::Calling) {
        callback(*target);
        return;
    }
    // Capturing by reference holds because join() ends the thread before this returns. A callback
    // that waits for the calling thread would therefore never finish.
    std::thread foreign([&callback, target] { callback(*target); });
    foreign.join();
}

void FakeKorvSdk::_record(int slot, const char* name, const QVariantList& arguments)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.append(Request{slot, QByteArray(name), arguments});
}

QVariant FakeKorvSdk::_decode(const char* text)
{
    // Null gives an invalid variant and "" an empty byte array, so a test can tell them apart.
    return text ? QVariant(QByteArray(text)) : QVariant();
}

QVariant FakeKorvSdk::_decode(const std::string& text)
{
    // Passing the size keeps bytes after an embedded zero.
    return QByteArray(text.data(), int(text.size()));
}

QVariant FakeKorvSdk::_decode(const wchar_t* text)
{
    return text ? QVariant(QString::fromWCharArray(text)) : QVariant();
}

QVariant FakeKorvSdk::_decode(KorvSDK::IKorvSDKCallbacks* callbacks)
{
    // Only init receives the callbacks; keep them for fire().
    m_callbacks = callbacks;
    return qulonglong(reinterpret_cast<quintptr>(callbacks));
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkNetProxy* proxy)
{
    if (!proxy)
        return QVariant();
    return QVariantList{QByteArray(proxy->host.c_str()), proxy->port, QByteArray(proxy->user),
                        QByteArray(proxy->password)};
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkArray<uint64_t>* ids)
{
    if (!ids)
        return QVariant();
    QVariantList list;
    for (uint64_t id : *ids)
        list << qulonglong(id);
    return list;
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkArray<KorvSDK::ZkUnityLayoutRequest>* requests)
{
    if (!requests)
        return QVariant();
    QVariantList list;
    for (const KorvSDK::ZkUnityLayoutRequest& request : *requests) {
        // The QVariant wrapper keeps each request as one nested entry; a bare list would be
        // appended field by field.
        list << QVariant(QVariantList{QByteArray(request.windowId), request.layoutMode, request.pageIndex,
                                      request.maxCells, request.lockedPosition, request.localContent});
    }
    return list;
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkArray<KorvSDK::ZkMediaManualItem>* items)
{
    if (!items)
        return QVariant();
    QVariantList list;
    for (const KorvSDK::ZkMediaManualItem& item : *items)
        list << QVariant(QVariantList{item.name, item.type});
    return list;
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkTokenLoginParam* param)
{
    if (!param)
        return QVariant();
    return QVariantList{QByteArray(param->loginPath), QByteArray(param->userToken), param->withMcuDetect,
                        QByteArray(param->loginType)};
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkLine* line)
{
    if (!line)
        return QVariant();
    QVariantMap map;
    map.insert(QStringLiteral("width"), line->width);
    map.insert(QStringLiteral("colour"), line->colour ? QByteArray(line->colour) : QByteArray());
    // Left out when null, whereas a null colour or lineId is stored as empty bytes.
    if (line->sourceId)
        map.insert(QStringLiteral("sourceId"), QByteArray(line->sourceId));
    map.insert(QStringLiteral("lineId"), line->lineId ? QByteArray(line->lineId) : QByteArray());
    QVariantList points;
    // Flattens the points: (1,2) and (3,4) become 1, 2, 3, 4. A null array gives an empty list
    // whatever pointCount says.
    for (int i = 0; line->points && i < line->pointCount; ++i)
        points << line->points[i].x << line->points[i].y;
    map.insert(QStringLiteral("points"), points);
    map.insert(QStringLiteral("isEnd"), line->isEnd);
    map.insert(QStringLiteral("requestAll"), line->requestAll);
    return map;
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkContentInfo* info)
{
    if (!info)
        return QVariant();
    // Null text is recorded as empty, so the later fields keep their positions.
    return QVariantList{QByteArray(info->text ? info->text : ""), qulonglong(info->appWindowId), info->captureSound,
                        info->x, info->y, info->width, info->height, info->favourSmoothness};
}

QVariant FakeKorvSdk::_decode(KorvSDK::ZkApplySpeaking* info)
{
    if (!info)
        return QVariant();
    return QVariantList{QByteArray(info->callUri ? info->callUri : ""), info->apply,
                        QByteArray(info->name ? info->name : ""), qulonglong(info->timeMs)};
}

void FakeKorvSdk::setMediaFileTypeAnswer(std::function<KorvSDK::ZkMediaFileType(const QString&)> answer)
{
    // An empty function brings back the all-zero default.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mediaFileType = std::move(answer);
}

} // namespace ZkTest
