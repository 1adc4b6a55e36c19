#pragma once

#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BasePagerWidget.h"

#include <QMap>
#include <QVariant>

class QAbstractButton;
class ZkBubbleWidget;

namespace Ui {
class ConferenceSettingsPage;
}

// The meeting page of the settings module: the user's own cloud meeting room
// (name, number, passwords, mute mode, call options, media encryption). Edits
// change the page's copy of the room at once and are collected; the first
// change after a write starts a 3-second window, after which (or when the page
// is left) the changed keys go to the service in one compact JSON text. A
// refused write puts the controls back.
class ConferenceSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    static constexpr int kWriteDelayMs = 3000;

    explicit ConferenceSettingsPage(QWidget* parent = nullptr);
    ~ConferenceSettingsPage() override;

    Ui::ConferenceSettingsPage* form() const { return ui; }
    // The meeting-room configuration text of a set of changed keys: compact
    // JSON, keys in ascending order.
    static QString configurationText(const QMap<QString, QVariant>& changes);

    void pageWillAppear();
    void pageWillDisappear();
    void updateConfConfig();
    void reloadUI();
    QString getMeetingCapcaity() const;
    bool isWritePending() const { return writePending; }
    const QMap<QString, QVariant>& pendingChanges() const { return pending; }
    void onPagerStateChanged(bool active) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadConSetting(const KorvSDK::ZkCloudMeetingRoomResult& record);
    void updateConfConfigResult(int code);
    void onGetChargeMeetingConfConfig(const KorvSDK::ZkOnlySchemeMeetingInfo& info);
    void onUpdateChargeMeetingConfConfig(const KorvSDK::ZkBaseResult& result);
    void onGetMeetingCapacity(const KorvSDK::ZkMeetingCapacityInfo& info);
    void checkBoxStateChanged(int state);
    void onCbbSelect(const QString& text);
    void lineEditTextChanged(const QString& text);
    void radioStateChanged(bool checked);
    void contentUpdateAction();
    void createUpdateConfTimer();
    void updateOnlyScheduleCallConfig();
    void initMultiShareContentSettings();
    void _setupCombos();
    void _attachHint(QAbstractButton* button, ZkBubbleWidget** bubble, QWidget* parent, const char* text,
                     bool shiftArrow);
    void _retranslateCombos();
    // Shows or hides the warning of a password edit by its text; true when
    // the text may be written.
    bool _warnOfPassword(QObject* edit);

    QString _sIntelligentMuteStr() const;
    QString _sAllMuteStr() const;
    QString _sNoMuteStr() const;
    QString _sAllowAllStr() const;
    QString _sAllowContactsStr() const;
    QString _sAllowNoAnonymousStr() const;

    Ui::ConferenceSettingsPage* ui = nullptr;
    QMap<QString, QVariant> pending;
    KorvSDK::ZkCloudMeetingRoomResult room;
    bool ready = false;
    KorvSDK::ZkMeetingCapacityInfo capacity;
    ZkBubbleWidget* waitingRoomHint = nullptr;
    ZkBubbleWidget* scheduledCallHint = nullptr;
    ZkBubbleWidget* contentOnHoldHint = nullptr;
    bool writePending = false;
    bool firstReload = true;
    // Writes of this page not answered yet: the recording page's answers
    // come through the same signal; taken for this page's, they would put this
    // page's stale copy of the recording keys into the adaptor's cached room.
    int m_writesInFlight = 0;
};
