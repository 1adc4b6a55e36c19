#pragma once

#include <QByteArray>
#include <QString>

namespace ZkTest {

class FakeKorvSdk;

// Answers of the service that the sign-in windows wait for, fired from a
// foreign thread as the SDK would and waited for until the adaptor passed them on.
void answerCodeRequest(FakeKorvSdk& sdk, int result, const QByteArray& message = QByteArray());
void answerCodeCheck(FakeKorvSdk& sdk, int result);
void refuseSignIn(FakeKorvSdk& sdk, int error, const QString& message = QString());

// Deletes every window the sign-in roads leave open: login, phone
// registration, home and meeting windows.
void deleteSignInWindows();

} // namespace ZkTest
