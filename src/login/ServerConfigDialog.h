#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class ServerConfigDialog;
}

// The private-server dialog of the windows shown before sign-in: the server
// address and its HTTP and HTTPS ports, or the built-in ones. Openers create it
// without parent, run it with exec and delete it afterwards.
class ServerConfigDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ServerConfigDialog(QWidget* parent = nullptr);
    ~ServerConfigDialog() override;

    // The dialog of the companion windows (join-by-link, sign-on): run
    // modally; a new private server's sign-in policy is asked for at once.
    static void execForCompanionWindow();

signals:
    // New server settings were stored and handed to the SDK.
    void sigOKButtonClicked();

public slots:
    void onOKButtonClicked();
    void onDefaultButtonClicked();

private:
    void initServer();
    void _watchRowHover(QWidget* row);
    void _showError(const QString& text);
    // Stores the address, points the client at it and closes the dialog.
    void _apply(const QString& serverName, const QString& httpPort, const QString& httpsPort);

    Ui::ServerConfigDialog* ui = nullptr;
};
