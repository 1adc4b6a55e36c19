#pragma once

#include "ui/framework/BasePagerWidget.h"

#include <QPointer>
#include <functional>

class MyLiveH5Window;
class QGridLayout;
class ZkWebView;
class livePlayerWideget;

namespace KorvSDK {
struct ZkDownloadStatusInfo;
}

// The home window's live page: the service's live-broadcast list in a web
// view. It opens a broadcast's management window, builds the live-manager
// address, starts the broadcast's meeting, passes host control on, plays
// replays and saves invitation codes.
class MyLivePage : public BasePagerWidget
{
    Q_OBJECT

public:
    // The address argument is not used: every load takes it afresh.
    explicit MyLivePage(QString url, QWidget* parent = nullptr);
    ~MyLivePage() override;

    void reloadPage();
    void closeH5Window();
    void onPagerStateChanged(bool active) override;

    ZkWebView* webView() const { return m_webView; }
    MyLiveH5Window* liveWindow() const;
    livePlayerWideget* playbackWindow() const;
    QString liveManagerUrl() const { return m_liveManagerUrl; }
    // The file name a save proposes for a server's name: its last part only.
    static QString proposedFileName(const QString& serverName);
    // Stands in for the save dialog in tests: returns the chosen path.
    void setSavePathChooser(std::function<QString(const QString& proposed)> chooser);

signals:
    void sigLiveStart(QString callNumber, QString liveId, QString liveManagerUrl);
    void sigSetLiveManagerUrl(QString url);
    void sigSSetLiveEnd();
    void sigMyLiveOpenMeetingControl(const QString& url);

public slots:
    void onOpenMyLiveH5Window(QString requestUrl);
    void onEnterMyLiveMeeting(QString requestUrl);
    void onSetLiveManagerUrl(QString requestUrl);
    void onSetLiveEnd();
    void onMyLiveOpenMeetingControl(const QString& requestUrl);
    void onMyLivePlayback(QString requestUrl);
    void onDownloadInvitationCodes(QString url);
    void onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString getMyLivePageUrl() const;
    MyLiveH5Window* _getMyLiveH5Window();
    void retranslateTr();
    void _onLoadFinished(bool ok);

    QGridLayout* m_layout = nullptr;
    QPointer<MyLiveH5Window> m_liveWindow;
    QString m_liveManagerUrl;
    ZkWebView* m_webView = nullptr;
    QPointer<livePlayerWideget> m_playbackWindow;
    bool m_keepShown = false;
    QString m_invitationCodesUrl;
    std::function<QString(const QString&)> m_savePathChooser;
};
