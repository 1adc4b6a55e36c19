#pragma once

#include "app/ZkAbilityType.h"
#include "sdk/KorvSdkForward.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// Value types that cross the boundary to the conferencing SDK. The SDK library is
// compiled against these definitions, so field order and widths are binding.
namespace KorvSDK {

// Owned 8-bit text: a malloc'ed, NUL-terminated block and its length in bytes.
struct ZkString
{
    char* data = nullptr;
    int64_t length = 0;

    ZkString() = default;
    // `text` must not be null.
    explicit ZkString(const char* text) { _assign(text, static_cast<int64_t>(std::strlen(text))); }
    // `size` bytes of `text`, which need not be NUL-terminated.
    ZkString(const char* text, int64_t size) { _assign(text, size); }
    ZkString(const ZkString& other) { _assign(other.data, other.length); }
    ZkString& operator=(const ZkString& other)
    {
        if (this != &other) {
            std::free(data);
            _assign(other.data, other.length);
        }
        return *this;
    }
    ~ZkString() { std::free(data); }

    const char* c_str() const { return data ? data : ""; }

private:
    // Leaves the text empty (null, 0) when memory runs out.
    void _assign(const char* text, int64_t size)
    {
        data = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
        length = data ? size : 0;
        if (!data)
            return;
        if (size > 0)
            std::memcpy(data, text, static_cast<size_t>(size));
        data[length] = '\0';
    }
};
static_assert(sizeof(ZkString) == 16, "ZkString is a pointer and a 64-bit length");

// Counted array: an element block and its count. Element types that own memory
// are allocated with new[] (the block carries its element count in front), plain
// ones without; the SDK library is built from this header, so both sides agree.
// An array is never copied implicitly: code that hands one to another thread
// first copies it into a standard container, and records copy theirs deeply
// with copyFrom (ZkRecordArray).
template <typename T> struct ZkArray
{
    T* data = nullptr;
    int count = 0;

    ZkArray() = default;
    // `size` default-constructed elements; empty for 0 or less.
    explicit ZkArray(int size) { _allocate(size); }
    ZkArray(const ZkArray& other) = delete;
    ZkArray& operator=(const ZkArray& other) = delete;
    // Hands the block over, so that a builder can return a fresh array.
    ZkArray(ZkArray&& other) noexcept : data(other.data), count(other.count)
    {
        other.data = nullptr;
        other.count = 0;
    }
    ZkArray& operator=(ZkArray&& other) noexcept
    {
        if (&other != this) {
            _release();
            data = other.data;
            count = other.count;
            other.data = nullptr;
            other.count = 0;
        }
        return *this;
    }
    ~ZkArray() { _release(); }

    // Deep copy; copying onto itself changes nothing. The count is taken from
    // `other`; with 0 or a negative count no block is allocated and the array
    // stays empty.
    void copyFrom(const ZkArray& other)
    {
        if (&other == this)
            return;
        const int size = other.count;
        _release();
        // A negative count must not reach new[] as a size.
        if (size <= 0) {
            count = size;
            return;
        }
        if (_allocate(size)) {
            for (int i = 0; i < size; ++i)
                data[i] = other.data[i];
        }
    }

    int size() const { return count; }
    bool isEmpty() const { return count <= 0; }
    T& operator[](int index) { return data[index]; }
    const T& operator[](int index) const { return data[index]; }
    T* begin() { return data; }
    T* end() { return data + (count > 0 ? count : 0); }
    const T* begin() const { return data; }
    const T* end() const { return data + (count > 0 ? count : 0); }

private:
    // Leaves the array empty when `size` is not positive or memory runs out.
    bool _allocate(int size)
    {
        if (size <= 0)
            return false;
        data = new (std::nothrow) T[size]();
        count = data ? size : 0;
        return data != nullptr;
    }
    void _release()
    {
        delete[] data;
        data = nullptr;
        count = 0;
    }
};
// A record's array field: the same layout as ZkArray, copied deeply with
// copyFrom when its record is copied.
template <typename T> struct ZkRecordArray : ZkArray<T>
{
    ZkRecordArray() = default;
    explicit ZkRecordArray(int size) : ZkArray<T>(size) {}
    ZkRecordArray(const ZkRecordArray& other) : ZkArray<T>() { this->copyFrom(other); }
    ZkRecordArray& operator=(const ZkRecordArray& other)
    {
        this->copyFrom(other);
        return *this;
    }
    // Fills the field from a freshly built array.
    ZkRecordArray& operator=(ZkArray<T>&& other) noexcept
    {
        ZkArray<T>::operator=(std::move(other));
        return *this;
    }
};
static_assert(sizeof(ZkArray<int>) == 16, "ZkArray is an element pointer and an int count");
static_assert(sizeof(ZkRecordArray<int>) == 16, "a record's array is laid out as ZkArray");

// Values the client relies on; the SDK may define more for every enumeration.
enum ZkLoginState : int
{
    ZkLoginStateLoggedIn = 0,
    ZkLoginStateLoggedOut = 3,
};

enum ZkProxyType : int
{
    ZkProxyTypeNone = 0,
    ZkProxyTypeHttp = 1,
    ZkProxyTypeMediaServer = 2,
    ZkProxyTypeSocks5 = 3,
};

enum ZkMediaDevType : int
{
    ZkMediaDevCamera = 0,
    ZkMediaDevMicrophone = 1,
    ZkMediaDevSpeaker = 2,
};

enum ZkUserProfileType : int
{
    ZkUserProfileAvatar = 2,
};

enum ZkContentState : int
{
    ZkContentStateSharing = 1,
    // Does not end local sharing; every value but 1 and 2 means sharing ended.
    ZkContentStateKeepsSharing = 2,
};

// Passed through unchanged; their values matter only to the SDK and its callers.
enum ZkError : int
{
    ZkErrorNone = 0,
};
enum ZkKickOutReason : int
{
};
enum ZkCallMode : int
{
};
enum ZkVideoStatus : int
{
};
enum ZkAudioDataType : int
{
};
enum ZkScheduleEvent : int
{
};
enum ZkMediaFileEventType : int
{
};
enum ZkCloudRecordState : int
{
};
enum ZkLocalRecordErrorType : int
{
};
enum ZkUnityLayoutMode : int
{
};
enum ZkVerificationCodeType : int
{
};
enum ZkVerificationCodeDevice : int
{
};
// Pixel format of a pulled frame.
enum ZkVideoFormat : int
{
    // Planar: Y plane width x height, then U and V planes of (width / 2) x (height / 2), no padding.
    ZkVideoFormatI420 = 0,
    // Packed 0xAARRGGBB per pixel in host byte order, rows of 4 x width bytes.
    ZkVideoFormatArgb = 2,
};
enum ZkDualStreamMode : int
{
};
enum ZkContentCaptureType : int
{
};
enum ZkFECCCommand : int
{
};
enum ZkDumpType : int
{
};
enum ZkFaceType : int
{
};
enum ZkVirtualBgMode : int
{
};
enum ZkFilterStyle : int
{
};
enum ZkBeautyStyle : int
{
};
enum ZkLocalRecordType : int
{
};
enum ZkLocalRecordMode : int
{
};
enum ZkVideoResolution : int
{
};

// HTTP or SOCKS5 proxy handed to the SDK; user and password are NUL-terminated texts.
struct ZkNetProxy
{
    ZkString host{""};
    int port = 0;
    const char* user = "";
    const char* password = "";
};
static_assert(sizeof(ZkNetProxy) == 40, "ZkNetProxy layout is fixed by the SDK");

// What the SDK makes of a media file; kind 0 means it cannot be shared.
struct ZkMediaFileType
{
    int kind = 0;
    int width = 0;
    int height = 0;
};

struct ZkVideoDenoiserOptions
{
    int mode = 0;
    int level = 0;
};

struct ZkVideoLowLightEnhanceOptions
{
    int mode = 0;
    int level = 0;
};

// Extra media session description; its meaning belongs to the SDK alone.
struct ZkSessionInfo
{
    int value1 = 0;
    int value2 = 0;
    uint8_t bytes[4] = {};
    int value3 = 0;
};
static_assert(sizeof(ZkSessionInfo) == 16, "ZkSessionInfo layout is fixed by the SDK");

// Records the client hands over without reading them; their layouts belong to
// the callers that fill them.
struct ZkVideoProfile;
struct ZkContentInfo;
struct ZkLocalRecordBusinessInfo;
struct ZkDetailStatistics;

} // namespace KorvSDK
