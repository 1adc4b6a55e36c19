#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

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

template <typename T> struct ZkArray;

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

// Passed through unchanged; their values matter only to the SDK and its callers.
enum ZkCallMode : int
{
};
enum ZkVerificationCodeType : int
{
};
enum ZkVerificationCodeDevice : int
{
};
enum ZkVideoFormat : int
{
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

// Records the client only hands over by pointer or reference.
struct ZkTokenLoginParam;
struct ZkVideoProfile;
struct ZkVideoFrame;
struct ZkAudioMeterInfo;
struct ZkMediaDevInfo;
struct ZkContentInfo;
struct ZkAppWindowInfo;
struct ZkLine;
struct ZkApplySpeaking;
struct ZkUnityLayoutRequest;
struct ZkStatistics;
struct ZkDetailStatistics;
struct ZkLocalRecordBusinessInfo;
struct ZkLocalRecordLayout;
struct ZkLocalRecordStorePath;
struct ZkMediaManualItem;
struct ZkSynchronousAccountInfo;

} // namespace KorvSDK
