#pragma once

#include "home/ConfJoinLinkDialog.h"
#include "home/ConfJoinTextDialog.h"
#include "home/ConfJoinWechatDialog.h"
#include "ui/framework/BasePagerWidget.h"

#include <QPointer>
#include <QSet>

class QLabel;
class QMovie;

namespace Ui {
class StartMeetingPage;
}

namespace KorvSDK {
struct ZkClientConfigResult;
}

// The user's own cloud meeting room: its number, whether it has a password,
// the button that starts a meeting in it and the ways to pass on an
// invitation. It starts nothing itself: the home window turns sigMeetingStart
// into a meeting.
class StartMeetingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit StartMeetingPage(QWidget* parent = nullptr);
    ~StartMeetingPage() override;

    void setMeetingNum(const QString& number);
    void setConfConfig(const QString& roomName, const QString& secondUrl, const QString& shareUrl,
                       QString roomNumber, const QString& roomPassword, const QString& dialNumber,
                       const QString& voicePromptInput, const QString& altDialText);
    void setMainWidget(QWidget* widget);
    QSet<QWidget*> includeDragRegionWidgets() const;
    void onPagerStateChanged(bool active) override;

    Ui::StartMeetingPage* form() const { return ui; }
    QLabel* loadingLabel() const { return m_loadingLabel; }
    QMovie* loadingMovie() const { return m_loadingMovie; }
    ConfJoinLinkDialog* linkDialog() const { return m_linkDialog; }
    ConfJoinTextDialog* textDialog() const { return m_textDialog; }
    ConfJoinWechatDialog* wechatDialog() const { return m_wechatDialog; }
    QString shareUrl() const { return m_shareUrl; }

signals:
    void sigMeetingStart(QString callNumber);
    void sigJoinLink(const QString& shareUrl);
    void sigJoinText();

public slots:
    void refreshPasswordLabel();
    void onStartMeetingClicked();
    void onJoinLinkClicked();
    void onJoinTextClicked();
    void onJoinWeChatClicked();
    void onRefreshUIConfigs();
    void updateConfConfigResult(int code);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _applyInvitationSwitches();
    void _resizeIcon();
    void _retitle();

    Ui::StartMeetingPage* ui = nullptr;
    QString m_roomName;
    QString m_secondUrl;
    QString m_shareUrl;
    QString m_roomNumber;
    QString m_roomPassword;
    QString m_dialNumber;
    QString m_voicePromptInput;
    QString m_altDialText;
    QPointer<QWidget> m_mainWidget;
    // Children of the home window, which may delete them first.
    QPointer<ConfJoinLinkDialog> m_linkDialog;
    QPointer<ConfJoinTextDialog> m_textDialog;
    QPointer<ConfJoinWechatDialog> m_wechatDialog;
    QMovie* m_loadingMovie = nullptr;
    QLabel* m_loadingLabel = nullptr;
};
