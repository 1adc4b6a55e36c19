/*
 * Declares an overlay whose notices are addressed by NotifyType: callers add, update, restyle or
 * remove one by its type, and clicks leave as signals for the owner to act on. The page buttons
 * and the join and leave reminder have entry points of their own, partly selected by NotifyMode.
 * Local and cloud recording are kept apart, with one timer and one elapsed time for each.
 */
#pragma once

#include "meeting/InoutReminderView.h"
#include "sdk/KorvSdkTypes.h"

#include <QMap>
#include <QPointer>
#include <QTime>
#include <QWidget>

class QLabel;
class QTimer;

namespace Ui {
class MeetingNotifyWidget;
}

// The transparent layer over the video: notices at the top, page buttons
// and the share prompt in the middle, join and leave reminders at the bottom.
class MeetingNotifyWidget : public QWidget
{
    Q_OBJECT

public:
    // The values are distinct single bits, and the same number serves as the int key into
    // m_notices.
    enum NotifyType {
        NotifyLocalRecord = 1,
        NotifyCloudRecord = 2,
        NotifyCommonHint = 8,
        NotifyApplySpeak = 16,
        NotifyMainVenue = 32,
        NotifyMuteSpeaker = 64,
        NotifyScreenLocked = 128,
    };
    Q_ENUM(NotifyType)

    enum NotifyStyle {
        NotifyStyleButton = 0,
        NotifyStyleIcon = 1,
        NotifyStyleText = 2,
    };

    // This numbering is separate from NotifyType: 2 is NotifyModeNextPage here but
    // NotifyCloudRecord there, so a value must not be cast from one to the other.
    enum NotifyMode {
        NotifyModeNextPage = 2,
        NotifyModePrePage = 3,
        NotifyModeInOutReminder = 4,
        NotifyModeMainVenue = 5,
    };

    MeetingNotifyWidget(QWidget* parent, bool pageButtonsLocked);
    ~MeetingNotifyWidget() override;

    QWidget* getNoticeWidget() const;
    bool isClosed() const { return m_closed; }
    void activeWidget() { m_closed = false; }

    void addNotify(NotifyType type);
    void removeNotify(NotifyType type);
    void updateNotify(NotifyType type, const QString& label, const QString& buttonText, const QString& iconPath);
    void changeNotifyStyle(NotifyType type, NotifyStyle style);
    void onNotificationChanged(NotifyMode mode, bool on, const QString& text);
    void reset();

    void onInOutReminder(const QString& name, const QString& kind);

    void setCCCLocked(bool locked) { m_pageButtonsLocked = locked; }
    void setNextButtontype(Qt::ToolButtonStyle style);
    void setNextButtonText(const QString& text);
    void setPreHomeButton(bool shown);
    void setLocked(bool locked) { m_locked = locked; }
    void setShareStatus(bool sharing);
    void updateContentAndWhiteboardState(bool contentDisabled, bool whiteboardDisabled);
    void setContentShareHidden(bool hidden);

signals:
    void sigNextPageClicked();
    void sigPrePageClicked();
    void sigPreHomeClicked();
    void sigContentShareClicked();
    void sigNotifyBtnClicked(MeetingNotifyWidget::NotifyType type);

public slots:
    void onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state);
    void onLocalRecordTimerEvent();
    void onCloudRecordTimerEvent();
    void onPreButton(bool show);
    void onNextButton(bool show);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _addItem(NotifyType type, NotifyStyle style, QString label = QString(), QString button = QString(),
                  QString icon = QString());
    void _dropItem(NotifyType type);
    void _relayout();
    QString _displayInfo(NotifyType type, const char* key) const;

    Ui::MeetingNotifyWidget* m_ui;
    // Keyed by NotifyType, so a type has at most one notice widget at a time.
    QMap<int, QWidget*> m_notices;
    QLabel* m_shareBackground = nullptr;
    // QPointer turns null by itself when the reminder is deleted elsewhere, so test it before use.
    QPointer<InoutReminderView> m_reminder;
    QTimer* m_localTimer = nullptr;
    QTimer* m_cloudTimer = nullptr;
    // Set to 0:00:00 explicitly because a default QTime is invalid, and adding seconds to an
    // invalid time leaves it invalid.
    QTime m_localTime{0, 0, 0};
    QTime m_cloudTime{0, 0, 0};
    int m_cloudState = 0;
    bool m_locked = false;
    bool m_pageButtonsLocked = false;
    bool m_closed = false;
    bool m_contentDisabled = false;
    bool m_whiteboardDisabled = false;
};
