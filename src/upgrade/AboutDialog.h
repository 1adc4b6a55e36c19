#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QPointer>
#include <QUrl>

namespace Ui {
class AboutDialog;
}
class ZkTextBrowser;

// The About window of the windows shown before sign-in: logo, version, the
// upgrade check button with its status line, the toolkit's licence and the
// edition's company line. The upgrade controller owns the one instance.
class AboutDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // The device-management store page offered for copying when the desktop
    // could not open it.
    static QUrl storePageUrl();

    // Shows or hides the copy-the-store-address row.
    void showQMBOpenBrowser(bool show);

    // Fills the version line and the company line.
    void initAbout();
    // The two looks of the check controls: checking (button off, status
    // text) and normal (button on, status hidden).
    void setCheck();
    void setNormal();
    // The looks while a download and an installation run: button off.
    void setDownloading();
    void setUpgrading();
    // Hides the service agreement and privacy policy row.
    void setPrivateConfHide();

signals:
    // The user asked for a version check; carries the check's origin.
    void sigUpButtonClicked(int type);

public slots:
    void onUpgradeStateChange(int type);
    void onDownloadPercent(int percent);
    void onUpButtonClicked();

private slots:
    void on_bt_rightArrow_clicked();
    void on_bt_copy_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _setAgreementLinks();
    void _openLicence();

    Ui::AboutDialog* m_ui = nullptr;
    // Deletes itself when closed; only ever replaced here.
    QPointer<ZkTextBrowser> m_licenceViewer;
};
