#pragma once

#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BasePagerWidget.h"

#include <QList>
#include <QMap>
#include <QVariant>

namespace Ui {
class RecordSettingsPage;
}

// The cloud-recording options of the user's own meeting room: eight boxes,
// each change written at once; a refused change puts the boxes back to the
// last confirmed state.
class RecordSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit RecordSettingsPage(QWidget* parent = nullptr);
    ~RecordSettingsPage() override;

    void pageWillAppear();
    void pageWillDisappear();
    void loadConSetting(const KorvSDK::ZkCloudMeetingRoomResult& result);
    void updateConfConfigResult(int code);
    void checkBoxStateChanged(int state);
    void onPagerStateChanged(bool active) override;
    // Whether the boxes show a loaded configuration and take changes.
    bool isConfigLoaded() const { return configLoaded; }
    Ui::RecordSettingsPage* form() const { return ui; }

private slots:
    void on_btn_localRecord_modifySaveAddress_clicked();
    void on_btn_localRecord_openSaveAddress_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void reloadUI();
    void updateConfConfig();
    static void _apply(KorvSDK::ZkCloudMeetingRoomResult& room, const QString& key, bool ticked);

    Ui::RecordSettingsPage* ui;
    bool configLoaded = false;
    QMap<QString, QVariant> pendingConfigs;
    KorvSDK::ZkCloudMeetingRoomResult roomConfig;
};
