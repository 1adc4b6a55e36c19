// The road to the external and enterprise sign-on window and back.

#include "login/LoginWindow.h"

#include "login/ThirdLoginWindow.h"

#include "ui_LoginWindow.h"

void LoginWindow::on_bt_other_login_clicked()
{
    // A window still open is ended first, so at most one is current.
    if (_thirdLoginWindow)
        _dropThirdLoginWindow();
    _thirdLoginWindow = new ThirdLoginWindow(nullptr, frameGeometry().topLeft(), &_signOnPending);
    _thirdLoginWindow->show();
    hide();
    ThirdLoginWindow* window = _thirdLoginWindow;
    connect(window, &ThirdLoginWindow::sigThirdLoginWindowClose, this, [this, window](bool isLogin, QPoint pos) {
        // The lambda remembers which window it was made for, so a close from one already replaced
        // does not move or show the login window.
        if (window != _thirdLoginWindow)
            return;
        _dropThirdLoginWindow();
        move(pos);
        show();
        if (isLogin)
            ui->stackedWidget->setCurrentIndex(PageSigningIn);
    });
}

ThirdLoginWindow* LoginWindow::thirdLoginWindow() const
{
    return _thirdLoginWindow;
}

// The member is cleared before endSignOn, so a close signal sent from there fails the comparison
// above. Deletion is deferred because this may run inside the window's own signal.
void LoginWindow::_dropThirdLoginWindow()
{
    ThirdLoginWindow* window = _thirdLoginWindow;
    _thirdLoginWindow = nullptr;
    window->endSignOn();
    disconnect(window, nullptr, this, nullptr);
    window->hide();
    window->deleteLater();
}
