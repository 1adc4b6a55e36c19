#pragma once

#include "ui/framework/BaseFramelessWidget.h"

#include <QString>
#include <QStringList>

class ZkWebView;

namespace Ui {
class NoticeCenterWeb;
}

enum NoticeUrlType
{
    NoticeUrlList = 0,
    NoticeUrlAnnouncement = 1,
    NoticeUrlDetail = 2,
};

// A small frameless tool window showing the service's notice page for the
// signed-in user: the message list, an announcement, or one notice's detail.
// Notices go into the page through its window.recvMessage; a notice the user
// opens in the page comes back through the bridge's noticeCenter.
class NoticeCenterWeb : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit NoticeCenterWeb(QWidget* parent = nullptr);
    ~NoticeCenterWeb() override;

    void loadNotice(const QString& title, NoticeUrlType type);
    static bool isAnnounceNotice(const QString& msg);
    // The pop-up height for a notice; `unreadNum` further unread notices are
    // sent along with every later message. A kind without a layout of its own
    // keeps the window's height.
    int getWidgetHeight(const QString& msg, int unreadNum);
    void sendMessage(const QString& msg);
    void hideLoading();
    void reset();
    void reloadData();

    QString noticeUrl() const { return m_noticeUrl; }
    int unreadNum() const { return m_unreadNum; }
    ZkWebView* webView() const { return m_webView; }
    // The message as the page receives it: "extra" folded away, "imgUrls"
    // joined with commas, "unreadNum" added.
    QString _mapReceiveMsg(const QString& msg) const;

signals:
    void onReceiveH5Msg(QString msg);
    void sigCloseAction();

public slots:
    void noticeCenter(QString msg);

private slots:
    void closeClick();

private:
    Ui::NoticeCenterWeb* ui = nullptr;
    ZkWebView* m_webView = nullptr;
    QString m_noticeUrl;
    int m_unreadNum = 0;
};
