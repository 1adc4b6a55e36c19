#pragma once

#include "app/ZkUpgradeTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BasePagerWidget.h"
#include "ui/widgets/ZkTextBrowser.h"

#include <QPointer>

namespace Ui {
class AboutSettingsPage;
}

// The about page of the settings module: logo (the enterprise's own when the
// service names one), version, a version check, the Qt and LGPL notice and the
// rights notice. The check itself belongs to the upgrade controller, which the
// shell connects to this page; the page only shows whether one is running.
class AboutSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit AboutSettingsPage(QWidget* parent = nullptr);
    ~AboutSettingsPage() override;

    Ui::AboutSettingsPage* form() const { return ui; }
    ZkTextBrowser* licenceViewer() const { return licenceViewer_; }
    void configcustomLogo(const QString& url);
    void onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result);
    void setCheck();
    void setNormal();
    void onPagerStateChanged(bool active) override;

signals:
    void sigUpButtonClicked(UpgradeCheckFromType type);

public slots:
    void onDownloadPercent(int percent);
    void onUpgradeButtonClicked();
    void onUpgradeStateChange(int state);
    // The upgrade controller opened the store page: offer it for copying.
    void onShowManualCopyUrl();
    void on_bt_rightArrow_clicked();
    void on_bt_copy_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _fillTexts();
    void _loadDefaultLogo();
    void _showCustomLogo(const QString& url);

    Ui::AboutSettingsPage* ui = nullptr;
    bool customLogoApplied = false;
    // The viewer deletes itself when closed.
    QPointer<ZkTextBrowser> licenceViewer_;
};
