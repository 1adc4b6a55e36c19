/*
 * Turns the SDK's account record into Qt values that outlive it, and drops the user's meeting
 * roles from the kept state. The copy overwrites its fields one by one and derives a few named
 * ones from the numbered texts and flags, so both forms agree after each copy.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkSignedInAccount.h"

using namespace KorvSDK;

void KorvSdkSignedInAccount::copyFrom(const ZkAccountInfo& info, bool withUserId)
{
    // QString::fromUtf8 makes its own copy, so nothing here points into the SDK's record
    // afterwards.
    const auto text = [](const ZkString& value) { return QString::fromUtf8(value.c_str()); };
    callUri = text(info.callUri);
    text5 = text(info.text5);
    text6 = text(info.text6);
    displayName = text(info.displayName);
    text3 = text(info.text3);
    // The service puts the account's picture address in the third text and
    // its phone number in the fifth.
    avatarUrl = text3;
    phoneNumber = text5;
    // Without withUserId the earlier userId stays in place while the other fields are replaced.
    if (withUserId)
        userId = info.userId;
    for (int i = 0; i < 4; ++i)
        flags[i] = info.flags[i];
    // Entries 1 and 2 of the flags just copied, kept again under names of their own.
    mustChangePassword = info.flags[1];
    enterprisePasswordPolicy = info.flags[2];
    text8 = text(info.texts[0]);
    flag = info.flagBeforeKey;
    deviceId = QString::number(info.deviceId);
    value3 = info.value;
    text12 = text(info.lastText);
    lastFlag = info.lastFlag;
}

void KorvSdkAdaptor::clearMeetingRights()
{
    m_kept->write([](KorvSdkKeptState::Values& kept) {
        kept.isHost = false;
        kept.isCochair = false;
    });
}
