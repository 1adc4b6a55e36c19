#include "chat/IMWebView.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "chat/IMWebEnginePage.h"
#include "chat/IMWebViewBridge.h"
#include "sdk/KorvSdkAdaptor.h"
#include "web/ZkDownloadedFile.h"
#include "web/ZkNoticeScript.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QByteArray resultText(const QVariant& result)
{
    return result.toString().toUtf8();
}
} // namespace

IMWebView::IMWebView(QWidget* parent)
    : ZkWebView(parent)
{
    // Fault mended: the widget itself as "qtBridge" would let the page call
    // its own slots (deleteLater, close) and crash the client; the chat's
    // bridge object stands for the view, with the chat's calls.
    setViewBridge(new IMWebViewBridge(this));
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IMWebView"));
    setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    auto* page = new IMWebEnginePage(this);
    connect(page, &IMWebEnginePage::sigSaveChatMsg, this, &IMWebView::onSaveChatMsg);
    setPage(page);
    qRegisterMetaType<KorvSDK::ZkDownloadStatusInfo>("ZkDownloadStatusInfo");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigDownloadResult, this, &IMWebView::onDownloadResult);
}

void IMWebView::loadIM(const QString& url)
{
    if (url.isEmpty())
        return;
    load(QUrl(url));
}

QString IMWebView::url() const
{
    return ZkWebView::url().toString();
}

QString IMWebView::scriptLiteral(const QString& text)
{
    return ZkNoticeScript::singleQuoted(text);
}

void IMWebView::_run(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!page())
        return;
    if (done)
        page()->runJavaScript(script, std::move(done));
    else
        page()->runJavaScript(script);
}

void IMWebView::clear()
{
    _run(QStringLiteral("window.closeWs()"), [](const QVariant& result) {
        UILogImpl("UI", 2, "IMWebView::clear ==> js result: %s", resultText(result).constData());
    });
}

void IMWebView::close()
{
    _run(QStringLiteral("window.closeWs()"), [](const QVariant& result) {
        UILogImpl("UI", 2, "IMWebView::close ==> js result: %s", resultText(result).constData());
    });
    QWidget::close();
}

void IMWebView::onHold(bool hold)
{
    if (url() == QLatin1String("about:blank"))
        return;
    _run(
        QStringLiteral("window.isHold(%1)").arg(hold ? "true" : "false"),
        [hold](const QVariant& result) {
            UILogImpl("UI", 2, "IMWebView::onHold ==> onHold=%d, js result: %s", int(hold),
                      resultText(result).constData());
        });
}

void IMWebView::isHost(bool host)
{
    if (url() == QLatin1String("about:blank"))
        return;
    _run(
        QStringLiteral("window.isHost(%1)").arg(host ? "true" : "false"),
        [host](const QVariant& result) {
            UILogImpl("UI", 2, "IMWebView::isHost ==> isHost=%d, js result: %s", int(host),
                      resultText(result).constData());
        });
}

void IMWebView::imFileDownloadProgress(const QString& msgId, double progress)
{
    _run(QStringLiteral("window.imFileDownloadProgress('%1', %2)")
             .arg(scriptLiteral(msgId), QString::number(progress, 'g', 6)),
         nullptr);
}

void IMWebView::imFileDownloadStatus(const QString& msgId, int status)
{
    const QByteArray id = msgId.toUtf8();
    _run(QStringLiteral("window.imFileDownloadStatus('%1', %2)").arg(scriptLiteral(msgId)).arg(status),
         [id, status](const QVariant& result) {
             UILogImpl("UI", 2, "IMWebView::imFileDownloadStatus ==> msgId=%s, status=%d, js result: %s",
                       id.constData(), status, resultText(result).constData());
         });
}

void IMWebView::messageFromH5(const QString& msg)
{
    emit sigMessageFromH5(msg);
}

void IMWebView::withdrawMsg(const QString& msg)
{
    emit sigWithdrawMsg(msg);
}

void IMWebView::imFileSaveAs(const QString& msg)
{
    emit sigIMFileSaveAs(msg);
}

void IMWebView::imFileOpen(const QString& msg)
{
    emit sigIMFileOpen(msg);
}

void IMWebView::imFileCancelDownload(const QString& msg)
{
    emit sigIMFileCancelDownload(msg);
}

void IMWebView::setSavePathChooser(std::function<QString(const QString&)> chooser)
{
    m_savePathChooser = std::move(chooser);
}

void IMWebView::onSaveChatMsg(const QString& url)
{
    m_pendingSaveUrl = url;
    KorvSdkAdaptor::getInstance()->downloadFile(url, ZkConfig::appDataDirectory());
}

void IMWebView::onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = QString::fromUtf8(result.url.c_str());
    if (url != m_pendingSaveUrl)
        return;
    if (result.status != 2) {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", "onDownloadResult", int(result.status),
                  ZkWebUrlLog::masked(url).constData());
        return;
    }
    const QString downloaded = QString::fromUtf8(result.localPath.c_str());
    // Safe form: the server's name never becomes a path of its own.
    const QString name = ZkDownloadedFile::serverFileName(QString::fromUtf8(result.fileName.c_str()),
                                                          QFileInfo(downloaded).fileName());
    const QString proposed =
        QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), name);
    const QString chosen =
        m_savePathChooser ? m_savePathChooser(proposed)
                          : QFileDialog::getSaveFileName(this, tr("保存文件"), proposed, tr("Text file(*.txt);"),
                                                         nullptr, QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (chosen.isEmpty()) {
        if (QFileInfo(downloaded).isFile())
            QFile::remove(downloaded);
        return;
    }
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(downloaded).absoluteFilePath())
        return;
    // Fault mended: deleting the user's file at the chosen path before a move
    // that then failed lost it; the download is staged and renamed over it
    // in one step.
    ZkDownloadedFile::replaceWith(downloaded, chosen);
}
