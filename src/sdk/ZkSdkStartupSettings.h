/*
 * Declares the record of start-up values that crosses into the SDK and pins its memory layout at
 * compile time. The fields have defaults, so a record that is only partly filled still holds
 * readable texts instead of null pointers. The assertions after the struct compare the offset of
 * each field and the total size with fixed numbers, so a field that is moved, inserted or retyped
 * in a way that shifts another stops the build.
 */
#pragma once

#include "sdk/KorvSdkTypes.h"

#include <cstddef>

namespace KorvSDK {

// The start-up settings handed to SDK slot 0. The SDK may keep the pointer and
// the texts it points to, so whoever fills it keeps the texts alive for the
// whole run. Texts are NUL-terminated; the empty text until filled.
struct ZkSdkStartupSettings
{
    const char* serverAddress = ""; // host:port of the REST server, UTF-8
    const char* serviceHost = "";   // host of the SDK's own service domain
    const char* credentialA = "";
    const char* logDirectory = ""; // local 8-bit encoding
    const char* extraText1 = "";
    const char* operatingSystem = "";
    const char* appVersion = "";
    const char* credentialB = "";
    const char* credentialC = "";
    const char* clientType = "";
    const char* kernelVersion = "";
    const char* osName = "";
    int64_t capability = 0;
    const char* extraText2 = "";
    const char* extraText3 = "";
    // This int and the next share one 8-byte slot, at offsets 120 and 124.
    int captureMethod = 0;
    int renderMethod = 0;
    // One byte at 128. The pointer after it needs 8-byte alignment, so 129 to 135 are padding.
    bool initialised = false;
    const char* appDataDirectory = ""; // local 8-bit encoding
    // Held by value, not through a pointer: its own fields lie inside this record from 144 on, and
    // a change to ZkNetProxy can move what follows.
    ZkNetProxy httpProxy;
    bool enabledFromStart = true;
    const char* loginType = "";
    const char* customerId = "";
};

// The numbers hold for 8-byte pointers. With 4-byte pointers serviceHost would land at 4 instead
// of 8 and the build would stop here.
static_assert(offsetof(ZkSdkStartupSettings, serverAddress) == 0, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, serviceHost) == 8, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, credentialA) == 16, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, logDirectory) == 24, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, extraText1) == 32, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, operatingSystem) == 40, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, appVersion) == 48, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, credentialB) == 56, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, credentialC) == 64, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, clientType) == 72, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, kernelVersion) == 80, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, osName) == 88, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, capability) == 96, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, extraText2) == 104, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, extraText3) == 112, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, captureMethod) == 120, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, renderMethod) == 124, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, initialised) == 128, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, appDataDirectory) == 136, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, httpProxy) == 144, "SDK settings layout");
// The proxy's inner offset is added to its place in the record, so its own layout is checked too:
// port sits 16 bytes into ZkNetProxy, and 144 + 16 = 160.
static_assert(offsetof(ZkSdkStartupSettings, httpProxy) + offsetof(ZkNetProxy, host) == 144,
              "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, httpProxy) + offsetof(ZkNetProxy, port) == 160,
              "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, httpProxy) + offsetof(ZkNetProxy, user) == 168,
              "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, httpProxy) + offsetof(ZkNetProxy, password) == 176,
              "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, enabledFromStart) == 184, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, loginType) == 192, "SDK settings layout");
static_assert(offsetof(ZkSdkStartupSettings, customerId) == 200, "SDK settings layout");
// customerId starts at 200 and takes 8 bytes, which gives 208 without padding at the end. The size
// check also catches a field appended after it, which no offset above would notice.
static_assert(sizeof(ZkSdkStartupSettings) == 208, "SDK settings layout");

} // namespace KorvSDK
