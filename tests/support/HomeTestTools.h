#pragma once

#include "home/HomeWidget.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "support/FakeKorvSdk.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace ZkTest {

// Signs the fake service in as `userId`, so that per-user settings have a home.
inline void signInAs(FakeKorvSdk& sdk, qint64 userId)
{
    sdk.fire(
        [userId](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkAccountInfo account;
            account.userId = userId;
            callbacks.onLoginStateChanged(KorvSDK::ZkLoginStateLoggedIn, KorvSDK::ZkErrorNone, account);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getUserId(), userId);
}

// The text of the toast showing now, empty when none shows.
inline QString currentToastText()
{
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    if (!toast)
        return QString();
    for (QLabel* label : toast->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            return label->text();
    }
    return QString();
}

// Deletes every home and meeting window a test left, and what they left to delete later.
inline void deleteHomeAndMeetingWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<HomeWidget*>(widget) || qobject_cast<ZkMeetingWindow*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ZkTest
