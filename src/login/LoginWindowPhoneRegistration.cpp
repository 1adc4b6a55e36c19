// The phone registration window seen from the login window: opening it and
// taking control back when it is left.

#include "login/LoginWindow.h"

#include "app/ZkAwakeEvent.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "login/RegisterWithPhone.h"

#include "ui_LoginWindow.h"

RegisterWithPhone* LoginWindow::openRegisterWithPhone(const QString& displayName)
{
    if (_registerWithPhone)
        _registerWithPhone->deleteLater();
    _registerWithPhone = new RegisterWithPhone(nullptr, frameGeometry().topLeft(), displayName);
    connect(_registerWithPhone, &RegisterWithPhone::gotoLogin, this, &LoginWindow::registerWindowClose);
    hide();
    _registerWithPhone->show();
    return _registerWithPhone;
}

RegisterWithPhone* LoginWindow::registerWithPhone() const
{
    return _registerWithPhone;
}

void LoginWindow::registerWindowClose(bool gotoLogin, QPoint pos, bool autoSchemeJoinMeeting)
{
    // The window is inside its own signal here: it goes once that returns.
    if (_registerWithPhone) {
        _registerWithPhone->hide();
        _registerWithPhone->deleteLater();
        _registerWithPhone = nullptr;
    }
    move(pos);
    show();
    if (!autoSchemeJoinMeeting) {
        ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
        _awakeEvent.reset();
    }
    // Back from the registration window: the join it was opened for is off.
    if (gotoLogin)
        ui->stackedWidget->setCurrentIndex(PageSignIn);
    else
        _anonymousJoinPending = false;
}
