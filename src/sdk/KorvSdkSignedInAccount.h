#pragma once

#include <QString>
#include <QtGlobal>

namespace KorvSDK {
struct ZkAccountInfo;
}

// The signed-in account as the login window hands it over after a successful
// sign-in: the texts of the SDK's account record converted to Qt strings, plus
// the credentials the password dialogs need. Main thread only.
struct KorvSdkSignedInAccount
{
    QString account;
    QString password;

    QString callUri;
    QString displayName;
    QString text3;
    QString text5;
    QString text6;
    QString text8;
    QString text12;
    qint64 userId = 0;
    // The record's second 64-bit value, as decimal text.
    QString deviceId;
    qint64 value3 = 0;
    bool flag = false;
    bool flags[4] = {};
    bool lastFlag = false;

    // Written from the record's second and third bools, and the policy flag
    // again from the enterprise answer.
    bool mustChangePassword = false;
    bool enterprisePasswordPolicy = false;

    // The profile popup's picture (empty: none; replaced after an upload) and
    // phone text (area code, hyphen, number), from the record's third and
    // fifth texts.
    QString avatarUrl;
    QString phoneNumber;
    // The e-mail address and whether the user has confirmed it; the general
    // settings page keeps them after a change.
    QString email;
    bool emailVerified = false;

    // Copies the account record; the user id only when `withUserId` is set.
    void copyFrom(const KorvSDK::ZkAccountInfo& info, bool withUserId);
};
