/*
 * Plays the service's side of the sign-in dialogue for tests. Each answer function builds a result
 * inside a callback, and fireAndWait fires it through the fake SDK and holds the test until the
 * adaptor has emitted the matching signal. When an answer function returns after a successful
 * wait, the windows connected to the adaptor have had their chance to react. The clean-up function
 * then removes the windows such a test leaves.
 */
#include "support/LoginAnswers.h"

#include "home/HomeWidget.h"
#include "login/LoginWindow.h"
#include "login/RegisterWithPhone.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "support/FakeKorvSdk.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace ZkTest {

namespace {
// Fires `callback` and waits until the adaptor has emitted `signal` once more.
template <typename Signal>
void fireAndWait(FakeKorvSdk& sdk, Signal signal, const std::function<void(KorvSDK::IKorvSDKCallbacks&)>& callback)
{
    // The spy has to exist before the callback is fired, or an emission that comes at once would
    // go uncounted.
    QSignalSpy spy(KorvSdkAdaptor::getInstance(), signal);
    sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(spy.count(), 1);
    // Runs the events already queued by then, such as slot calls that the signal posted.
    QCoreApplication::processEvents();
}
} // namespace

void answerCodeRequest(FakeKorvSdk& sdk, int result, const QByteArray& message)
{
    fireAndWait(sdk, &KorvSdkAdaptor::sigVerifyCodeResult, [result, message](KorvSDK::IKorvSDKCallbacks& callbacks) {
        KorvSDK::ZkBaseResult answer;
        answer.resultCode = result;
        answer.message = KorvSDK::ZkString(message.constData());
        callbacks.onSendVerifyCodeShortMessageResult(answer);
    });
}

void answerCodeCheck(FakeKorvSdk& sdk, int result)
{
    fireAndWait(sdk, &KorvSdkAdaptor::sigCheckVerifyCodeResult, [result](KorvSDK::IKorvSDKCallbacks& callbacks) {
        KorvSDK::ZkBaseResult answer;
        answer.resultCode = result;
        callbacks.onCheckVerifyCodeResult(answer);
    });
}

void refuseSignIn(FakeKorvSdk& sdk, int error, const QString& message)
{
    // The lambda captures these bytes by value, so the pointer taken from them stays valid while
    // the callback runs on the other thread.
    const QByteArray text = message.toUtf8();
    fireAndWait(sdk, &KorvSdkAdaptor::sigLoginResult, [error, text](KorvSDK::IKorvSDKCallbacks& callbacks) {
        KorvSDK::ZkAccountInfo account;
        // The callback has no message argument, so the text travels in slot 1 of the account's
        // texts.
        account.texts[1] = KorvSDK::ZkString(text.constData());
        callbacks.onLoginStateChanged(KorvSDK::ZkLoginStateLoggedOut, KorvSDK::ZkError(error), account);
    });
}

void deleteSignInWindows()
{
    // Deleting one window can delete others (its dialogs), so hold them weakly.
    QList<QPointer<QWidget>> windows;
    // Hidden top-level widgets are listed too, so a window that was closed but not deleted also
    // goes.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<HomeWidget*>(widget)
            || qobject_cast<ZkMeetingWindow*>(widget) || qobject_cast<RegisterWithPhone*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

} // namespace ZkTest
