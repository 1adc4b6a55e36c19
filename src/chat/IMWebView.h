#pragma once

#include "sdk/KorvSdkMetaTypes.h"
#include "web/ZkWebView.h"

#include <functional>

// The chat page's view: the page's calls become signals, the client's calls
// become scripts in the page, and the page's chat history is saved where the
// user chooses.
class IMWebView : public ZkWebView
{
    Q_OBJECT

public:
    explicit IMWebView(QWidget* parent = nullptr);

    void loadIM(const QString& url);
    QString url() const;
    void clear();
    void close();
    void onHold(bool hold);
    void isHost(bool host);
    void imFileDownloadProgress(const QString& msgId, double progress);
    void imFileDownloadStatus(const QString& msgId, int status);

    QString pendingSaveUrl() const { return m_pendingSaveUrl; }
    // Stands in for the save dialog in tests: returns the chosen path.
    void setSavePathChooser(std::function<QString(const QString& proposed)> chooser);
    // A text for the inside of a single-quoted script string.
    static QString scriptLiteral(const QString& text);

signals:
    void sigMessageFromH5(QString msg);
    void sigWithdrawMsg(QString msg);
    void sigIMFileSaveAs(QString msg);
    void sigIMFileOpen(QString msg);
    void sigIMFileCancelDownload(QString msg);

public slots:
    void messageFromH5(const QString& msg);
    void withdrawMsg(const QString& msg);
    void imFileSaveAs(const QString& msg);
    void imFileOpen(const QString& msg);
    void imFileCancelDownload(const QString& msg);
    void onSaveChatMsg(const QString& url);
    void onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result);

private:
    void _run(const QString& script, std::function<void(const QVariant&)> done);

    QString m_pendingSaveUrl;
    std::function<QString(const QString&)> m_savePathChooser;
};
