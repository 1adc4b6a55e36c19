#pragma once

#include "sdk/IKorvSDK.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <mutex>
#include <type_traits>

namespace ZkTest {

// The generated slots name the SDK's types as its own headers do.
using namespace KorvSDK;

// An in-process SDK for unit tests, handed to the adaptor through
// KorvSdkAdaptor::setSdkInstanceForTesting. It records every request with its
// slot and decoded arguments (texts as their raw bytes, so that the encoding
// shows), answers with neutral values or the results a test sets, and fires
// callbacks into whatever init handed it.
class FakeKorvSdk : public KorvSDK::IKorvSDK
{
public:
    struct Request
    {
        int slot = -1;
        QByteArray name;
        QVariantList arguments;
    };

    virtual ~FakeKorvSdk() = default;

    QList<Request> requests() const;
    // The requests of one slot, in order.
    QList<Request> requests(int slot) const;
    void clearRequests();

    // The result of the int-returning slot `slot` from now on (0 by default).
    void setIntResult(int slot, int result);
    // The int result of `slot` computed from the request's decoded arguments;
    // it takes the place of a fixed result.
    void setIntAnswer(int slot, std::function<int(const QVariantList&)> answer);
    // The pointer the slot returns from now on (null by default); the test owns it.
    void setPointerResult(int slot, void* result);
    // What getMediaFileType answers for a path (all zero by default).
    void setMediaFileTypeAnswer(std::function<KorvSDK::ZkMediaFileType(const QString&)> answer);

    // What init was handed; null before init.
    KorvSDK::IKorvSDKCallbacks* callbacks() const { return m_callbacks; }
    // Calls `callback` with the callbacks on this thread, or on a new thread that
    // has ended when fire returns.
    enum class Thread
    {
        Calling,
        Foreign,
    };
    void fire(const std::function<void(KorvSDK::IKorvSDKCallbacks&)>& callback, Thread thread);

// Generated from the slot list; parameters are decoded, not used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define FAKE_KORV_SDK_SLOT(slot, result, name, params, args)                                                 \
    result name params override                                                                              \
    {                                                                                                        \
        const QVariantList decoded = _decodeAll args;                                                        \
        _record(slot, #name, decoded);                                                                       \
        return _result<result>(slot, decoded);                                                               \
    }
    KORV_SDK_SLOTS(FAKE_KORV_SDK_SLOT)
#undef FAKE_KORV_SDK_SLOT
#pragma GCC diagnostic pop

private:
    template <typename... Arguments> QVariantList _decodeAll(Arguments&&... arguments)
    {
        return QVariantList{_decode(arguments)...};
    }
    void _record(int slot, const char* name, const QVariantList& arguments);
    template <typename T> T _result(int slot, const QVariantList& arguments);

    QVariant _decode(const char* text);
    QVariant _decode(const std::string& text);
    QVariant _decode(const wchar_t* text);
    QVariant _decode(bool value)
    {
        return value;
    }
    QVariant _decode(int value)
    {
        return value;
    }
    QVariant _decode(unsigned int value)
    {
        return value;
    }
    QVariant _decode(long value)
    {
        return qlonglong(value);
    }
    QVariant _decode(unsigned long value)
    {
        return qulonglong(value);
    }
    QVariant _decode(long long value)
    {
        return qlonglong(value);
    }
    QVariant _decode(unsigned long long value)
    {
        return qulonglong(value);
    }
    QVariant _decode(float value)
    {
        return double(value);
    }
    QVariant _decode(KorvSDK::IKorvSDKCallbacks* callbacks);
    QVariant _decode(KorvSDK::ZkNetProxy* proxy);
    QVariant _decode(KorvSDK::ZkArray<uint64_t>* ids);
    QVariant _decode(KorvSDK::ZkArray<KorvSDK::ZkUnityLayoutRequest>* requests);
    QVariant _decode(KorvSDK::ZkArray<KorvSDK::ZkMediaManualItem>* items);
    QVariant _decode(KorvSDK::ZkTokenLoginParam* param);
    // A stroke record as a map: width, colour, sourceId (absent when null),
    // lineId, points (x, y, x, y, ...), isEnd, requestAll.
    QVariant _decode(KorvSDK::ZkLine* line);
    QVariant _decode(KorvSDK::ZkVerificationCodeType* type)
    {
        return type ? QVariant(int(*type)) : QVariant();
    }
    QVariant _decode(KorvSDK::ZkVerificationCodeDevice* device)
    {
        return device ? QVariant(int(*device)) : QVariant();
    }
    QVariant _decode(KorvSDK::ZkSessionInfo info)
    {
        return info.value1;
    }
    QVariant _decode(KorvSDK::ZkVideoDenoiserOptions options)
    {
        return QVariantList{options.mode, options.level};
    }
    QVariant _decode(KorvSDK::ZkVideoLowLightEnhanceOptions options)
    {
        return QVariantList{options.mode, options.level};
    }
    // What a capture is asked to take: text, window id, sound, region, smoothness.
    QVariant _decode(KorvSDK::ZkContentInfo* info);
    // A raise-hand request: call URI, apply flag, name (Base64), time in ms.
    QVariant _decode(KorvSDK::ZkApplySpeaking* info);
    // Enumerations as their numbers, other pointers as their addresses, other
    // records not at all.
    template <typename T> QVariant _decode(T&& value)
    {
        using Plain = std::decay_t<T>;
        if constexpr (std::is_enum<Plain>::value)
            return int(value);
        else if constexpr (std::is_pointer<Plain>::value)
            return qulonglong(reinterpret_cast<quintptr>(value));
        else
            return QVariant();
    }

    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    QMap<int, int> m_intResults;
    QMap<int, std::function<int(const QVariantList&)>> m_intAnswers;
    QMap<int, void*> m_pointerResults;
    KorvSDK::IKorvSDKCallbacks* m_callbacks = nullptr;
    std::function<KorvSDK::ZkMediaFileType(const QString&)> m_mediaFileType;
};

template <typename T> T FakeKorvSdk::_result(int slot, const QVariantList& arguments)
{
    if constexpr (std::is_same<T, int>::value || std::is_same<T, unsigned int>::value) {
        std::function<int(const QVariantList&)> answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_intAnswers.contains(slot))
                return T(m_intResults.value(slot, 0));
            answer = m_intAnswers.value(slot);
        }
        return T(answer(arguments));
    } else if constexpr (std::is_same<T, KorvSDK::ZkMediaFileType>::value) {
        std::function<KorvSDK::ZkMediaFileType(const QString&)> answer;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            answer = m_mediaFileType;
        }
        return answer && !arguments.isEmpty() ? answer(arguments.first().toString()) : T();
    } else if constexpr (std::is_pointer<T>::value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<T>(m_pointerResults.value(slot, nullptr));
    } else {
        return T();
    }
}

} // namespace ZkTest
