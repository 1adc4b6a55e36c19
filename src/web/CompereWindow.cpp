/*
 * Runs the host console: it loads the control page, answers the links the page navigates to and
 * saves the files it exports. setupWebView registers strings with the view; a navigation that
 * matches one comes back through callScheme to onWebRequestService, which resizes the window or
 * starts a download. The result arrives in onDownloadResult and is matched against m_exportUrl.
 * m_loading is set by loadCompere and reloadByError and cleared by loadFinished and closeAction,
 * while m_compereUrl keeps the converted address for reloads and getHostNumber.
 */
#include "web/CompereWindow.h"

#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkText.h"
#include "ui/framework/ZkFL.h"
#include "ui_CompereWindow.h"
#include "web/ZkDownloadedFile.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kSwitchToFullScreen = QStringLiteral("switch2fullscreen");
const QString kSwitchToNormalScreen = QStringLiteral("switch2normalscreen");

// The page's export links, after the two screen switches: the view takes the
// first string a navigation contains, so ".xlsx" comes before ".xls".
const char* const kExportLinks[] = {"/vote/answer/export", "/vote/sign/export", "/vote/v1/vote/export",
                                    "/evaluation/export",  "/inspection/export", ".xlsx",
                                    ".xls"};

// The one status that onDownloadResult takes as a complete file.
constexpr int kFinished = 2;

} // namespace

CompereWindow::CompereWindow(QWidget* parent)
    : ZkHostConsole(parent)
    , ui(new Ui::CompereWindow)
    , m_webView(new ZkWebView(this))
{
    ui->setupUi(this);
    m_webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    m_webView->setPage(m_webView->page());
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_compere.qss"));
    setFramelessAttribute(ZkFL::Resizable, true);
    setFramelessAttribute(ZkFL::DblClkToMax, true);
    setTitleBar(ui->w_title, false);
    setupWebView();
    setContentContainer(ui->w_conttent);

    connect(ui->bt_close, &QPushButton::clicked, this, &CompereWindow::closeAction);
    connect(ui->bt_maximize, &QPushButton::clicked, this, &CompereWindow::onMaxButtonClicked);
    connect(ui->bt_minimize, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(m_webView, &ZkWebView::sigLoadFinished, this, &CompereWindow::loadFinished);
    connect(m_webView, &ZkWebView::sigLoadFailedRefresh, this, &CompereWindow::reloadByError);

    // Queued connections copy their arguments by registered type, so the struct has to be
    // registered before a signal can carry it from another thread.
    qRegisterMetaType<KorvSDK::ZkDownloadStatusInfo>("ZkDownloadStatusInfo");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigDownloadResult, this,
            &CompereWindow::onDownloadResult);
    // With the window as its context, the timer does nothing if the window is destroyed within the
    // 100 ms.
    QTimer::singleShot(100, this, [this] { moveToScreenCenter(nullptr); });
}

CompereWindow::~CompereWindow()
{
    UILogImpl("UI", 2, "%s", "~CompereWindow");
    // The form object is no QObject child, so it is freed by hand; the view belongs to the window
    // and goes with it.
    delete ui;
}

void CompereWindow::setupWebView()
{
    ui->w_conttent->setContentsMargins(0, 0, 0, 0);
    ui->containerLayout->addWidget(m_webView);
    // This connection is made by text, so the compiler does not check it: after a change to the
    // slot's name or arguments it would fail only at run time, with a warning.
    connect(m_webView, SIGNAL(callScheme(QUrl, QString)), this, SLOT(onWebRequestService(QUrl, QString)));
    m_webView->registerScheme(kSwitchToFullScreen);
    m_webView->registerScheme(kSwitchToNormalScreen);
    for (const char* link : kExportLinks)
        m_webView->registerScheme(QString::fromLatin1(link));
}

void CompereWindow::loadCompere(const QString& title, const QString& url)
{
    // Saved before the overwrite, because the test below compares the new address with the one
    // that may still be loading.
    const QString previous = m_compereUrl;
    m_compereUrl = KorvSdkAdaptor::getInstance()->convertUrlToCustomWithCK(url, true);
    // The address carries the security key: only its masked form is logged.
    KorvSdkAdaptor::getInstance()->log(
        QStringLiteral("CompereWindow::loadCompere - %1").arg(QString::fromUtf8(ZkWebUrlLog::masked(m_compereUrl))));
    QString language = ZkApplicationObserver::instance()->currentLanguage();
    // The replacement works on the local copy, turning a code such as zh_CN into zh-CN.
    m_webView->setLocale(QLocale(language.replace(QLatin1Char('_'), QLatin1Char('-'))));

    // Fault mended: a load still running is kept only for the same address.
    // Kept for another meeting's, the old meeting's console would show under
    // the new meeting's title and number, and the host would control the
    // wrong meeting.
    if ((!m_loading || m_compereUrl != previous) && !QUrl(m_compereUrl).host().isEmpty()) {
        // A second call with the same address starts nothing while the load runs, but loads the
        // page again once it has ended. An address without a host starts no load and leaves the
        // flag as it was.
        m_loading = true;
        m_webView->load(QUrl(m_compereUrl));
    }
    // A title wider than 200 pixels is cut at its end and finished with an ellipsis.
    ui->lb_title->setText(ui->lb_title->fontMetrics().elidedText(title, Qt::ElideRight, 200));
    // show() would leave a minimised window minimised, so that state needs showNormal().
    if (isMinimized())
        showNormal();
    else
        show();
    activateWindow();
}

QString CompereWindow::getHostNumber() const
{
    if (m_compereUrl.isEmpty())
        return QString();
    // An address with conferenceNo=9001 gives "9001"; without that parameter the result is empty.
    return QUrlQuery(QUrl(m_compereUrl)).queryItemValue(QStringLiteral("conferenceNo"));
}

void CompereWindow::reset()
{
    // Only the view is emptied; m_compereUrl keeps its value.
    m_webView->load(QUrl());
}

void CompereWindow::setSavePathChooser(std::function<QString(const QString&)> chooser)
{
    m_savePathChooser = std::move(chooser);
}

void CompereWindow::loadFinished(bool result)
{
    // Cleared ahead of the early returns, so that every finished load, good or bad, lets
    // loadCompere load the same address again.
    m_loading = false;
    if (!result)
        UILogImpl("UI", 2, "%s result=%d, url=%s", "loadFinished", 0,
                  ZkWebUrlLog::masked(m_webView->url()).constData());
    // Until loadCompere has set an address there is no console page to judge, so the view stays
    // visible whatever the result.
    if (m_compereUrl.isEmpty()) {
        m_webView->show();
        return;
    }
    // Refused navigations (the exports, the screen switches) end as failed loads of a page that stays.
    if (m_webView->url().toString() == QLatin1String("about:blank") || m_webView->isRequestRejectedByScheme()) {
        m_webView->show();
        return;
    }
    // Only loads of a real page get here, and a failed one hides the view.
    m_webView->setVisible(result);
}

void CompereWindow::reloadByError()
{
    // Marks the retry as a running load, so that loadCompere with the same address does not start
    // it over.
    m_loading = true;
    m_webView->load(QUrl(m_compereUrl));
}

void CompereWindow::onWebRequestService(QUrl url, QString scheme)
{
    if (scheme.isEmpty())
        return;
    // onMaxButtonClicked toggles, so it is called only when the window is not yet in the wanted
    // state; otherwise a repeated request would undo the first.
    if (scheme == kSwitchToFullScreen) {
        if (!isMaximized())
            onMaxButtonClicked();
        return;
    }
    if (scheme == kSwitchToNormalScreen) {
        if (isMaximized())
            onMaxButtonClicked();
        return;
    }
    // Both switches have returned by now, so the registered strings that are left are the export
    // links.
    saveFile(url.url());
}

void CompereWindow::saveFile(const QString& link)
{
    // Stored before the download starts, so that even a result delivered at once finds its
    // address.
    m_exportUrl = link;
    KorvSdkAdaptor::getInstance()->downloadFile(link, ZkConfig::appDataDirectory());
}

void CompereWindow::onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = korvText(result.url);
    // The signal reports every download of the client. Fault mended: with no
    // export asked for, a result without an address is another feature's, and
    // cancelling the dialog would delete that feature's file.
    if (m_exportUrl.isEmpty() || url != m_exportUrl)
        return;
    // Any other status is logged and dropped. m_exportUrl stays set, so a finished result that
    // follows for the same address is still taken.
    if (result.status != kFinished) {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", "onDownloadResult", int(result.status),
                  ZkWebUrlLog::masked(url).constData());
        return;
    }
    // The second argument is built from the last part of the address, such as list.xlsx from
    // ".../export/list.xlsx". split() returns at least one element, so last() is valid even
    // without a slash.
    const QString name = ZkDownloadedFile::serverFileName(
        korvText(result.fileName), ZkDownloadedFile::serverFileName(url.split(QLatin1Char('/')).last(), QString()));
    const QString downloaded = korvText(result.localPath);
    const QString proposed =
        QStringLiteral("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), name);
    // A cancelled dialog returns an empty path. It is passed on to keep() all the same, because
    // the downloaded file still has to be dealt with.
    const QString chosen =
        m_savePathChooser ? m_savePathChooser(proposed)
                          : QFileDialog::getSaveFileName(this, tr("保存文件"), proposed, QString(), nullptr,
                                                         QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    ZkDownloadedFile::keep(downloaded, chosen);
}

void CompereWindow::onMaxButtonClicked()
{
    if (isMaximized()) {
        showNormal();
        _setMaximizeIcon(false);
    } else {
        showMaximized();
        _setMaximizeIcon(true);
    }
}

void CompereWindow::_setMaximizeIcon(bool maximized)
{
    ui->bt_maximize->setIcon(maximized ? QStringLiteral(":/res/meeting/ic_meeting_over.png")
                                       : QStringLiteral(":/res/meeting/meeting_max.png"));
}

void CompereWindow::closeAction()
{
    UILogImpl("UI", 2, "line: %d, func: %s", 125, "closeAction");
    // The window reopens at normal size.
    if (isMaximized())
        onMaxButtonClicked();
    // A load cut off by closing may never report its end; with the flag cleared, reopening for the
    // same meeting loads the page again.
    m_loading = false;
    close();
}

void CompereWindow::closeEvent(QCloseEvent* event)
{
    UILogImpl("UI", 2, "%s", "closeEvent");
    m_webView->close();
    QWidget::closeEvent(event);
}

void CompereWindow::showEvent(QShowEvent* event)
{
    KorvSdkAdaptor::getInstance()->log("CompereWindow::showEvent");
    // Fault mended: closing the window closed the view, which left its
    // channel; without this a page loaded after reopening finds no "qtBridge".
    m_webView->restoreBridge();
    QWidget::showEvent(event);
}

void CompereWindow::changeEvent(QEvent* event)
{
    // Keeps the icon right when the state changes without onMaxButtonClicked, for example through
    // the window system.
    if (event->type() == QEvent::WindowStateChange)
        _setMaximizeIcon(isMaximized());
}
