/*
 * Hosts the chat page's view in a frameless window and keeps the hold and host flags the page has
 * to know. A request from the page arrives as a signal of the view, runs through a slot here and
 * leaves as a signal of the window. Calls the other way go straight to the view; the two flags are
 * stored as well, so that a finished load can send them again. Hiding, closing and coming back are
 * reported by signals, with m_stateMarker deciding whether a state change is reported.
 */
#include "chat/IMWindow.h"

#include "chat/IMManager.h"
#include "chat/IMWebView.h"
#include "ui_IMWindow.h"

#include <QCloseEvent>

IMWindow::IMWindow(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui::IMWindow)
{
    ui->setupUi(this);
    resize(360, 580);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_imwindow.qss")));
    // No style sheet of its own: the buttons show the meeting window's images.
    ui->bt_min->setIcon(QStringLiteral(":/res/meeting/meeting_min.png"));
    ui->bt_max->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
    ui->bt_close->setIcon(QStringLiteral(":/res/home/home_close.png"));
    setWindowTitle(tr("聊天"));
    setTitleBar(ui->widget_topbar, true);

    m_webView = new IMWebView(this);
    connect(m_webView, &ZkWebView::loadFinished, this, [this] { _onPageLoaded(); });
    connect(m_webView, &IMWebView::sigMessageFromH5, this, &IMWindow::onMessageFromH5);
    connect(m_webView, &IMWebView::sigIMFileSaveAs, this, &IMWindow::onIMFileSaveAs);
    connect(m_webView, &IMWebView::sigIMFileOpen, this, &IMWindow::onIMFileOpen);
    connect(m_webView, &IMWebView::sigIMFileCancelDownload, this, &IMWindow::onIMFileCancelDownload);
    connect(m_webView, &IMWebView::sigWithdrawMsg, this, &IMWindow::onWithdrawMsg);
    ui->gridLayout_2->addWidget(m_webView);

    connect(ui->bt_min, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(ui->bt_close, &QPushButton::clicked, this, [this] {
        // Set before hide(), because hide() runs hideEvent at once and a listener of
        // sigIMWindowDidHide can then already read 2 from stateMarker().
        m_stateMarker = 2;
        hide();
    });
    connect(ui->bt_max, &QPushButton::clicked, this, &IMWindow::onMaxOrNormal);
}

IMWindow::~IMWindow()
{
    delete ui;
}

// Sends both stored flags after each load, including the one that onHold(false) starts with its
// reload.
void IMWindow::_onPageLoaded()
{
    // A flag never given counts as set: the page starts held and host until told.
    m_webView->onHold(m_holdState != 0);
    m_webView->isHost(m_hostState != 0);
}

void IMWindow::loadWeb(const QString& url)
{
    m_webView->loadIM(url);
}

void IMWindow::onHold(bool hold)
{
    // The field starts at -1, which equals neither 0 nor 1, so the first call gets through with
    // either value and only later repeats are dropped.
    if (int(hold) == m_holdState)
        return;
    // Stored before the view is touched, so that a load finishing afterwards sends the new value
    // from _onPageLoaded and not the old one.
    m_holdState = int(hold);
    if (hold) {
        m_webView->clear();
        m_webView->onHold(true);
        IMManager::instance()->hide();
        return;
    }
    m_webView->reload();
    m_webView->onHold(false);
}

void IMWindow::isHost(bool host)
{
    if (int(host) == m_hostState)
        return;
    m_hostState = int(host);
    m_webView->isHost(host);
}

void IMWindow::imFileDownloadProgress(const QString& msgId, double progress)
{
    m_webView->imFileDownloadProgress(msgId, progress);
}

void IMWindow::imFileDownloadStatus(const QString& msgId, int status)
{
    m_webView->imFileDownloadStatus(msgId, status);
}

void IMWindow::onMessageFromH5(QString msg)
{
    emit sigMessageFromH5(msg);
}

void IMWindow::onWithdrawMsg(QString msg)
{
    emit sigWithdrawMsg(msg);
}

void IMWindow::onIMFileSaveAs(QString msg)
{
    emit sigIMFileSaveAs(msg);
}

void IMWindow::onIMFileOpen(QString msg)
{
    emit sigIMFileOpen(msg);
}

void IMWindow::onIMFileCancelDownload(QString msg)
{
    emit sigIMFileCancelDownload(msg);
}

void IMWindow::onMaxOrNormal()
{
    // An exact comparison: maximised combined with another state flag takes the other branch. The
    // icon set in each branch stands for what the next click does.
    if (windowState() == Qt::WindowMaximized) {
        showNormal();
        ui->bt_max->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
    } else {
        showMaximized();
        ui->bt_max->setIcon(QStringLiteral(":/res/meeting/ic_meeting_over.png"));
    }
}

void IMWindow::closeEvent(QCloseEvent* event)
{
    m_webView->close();
    BaseFramelessWidget::closeEvent(event);
    emit sigIMWindowDidClosed();
}

void IMWindow::hideEvent(QHideEvent* event)
{
    BaseFramelessWidget::hideEvent(event);
    emit sigIMWindowDidHide();
}

void IMWindow::showEvent(QShowEvent* event)
{
    m_stateMarker = 1;
    BaseFramelessWidget::showEvent(event);
    ui->lb_title->setText(tr("聊天"));
}

void IMWindow::onWindowStateChanged(Qt::WindowStates state)
{
    BaseFramelessWidget::onWindowStateChanged(state);
    // Only a marker of exactly 1 emits. The first change after a show flips 1 to 5, so the next
    // one emits nothing unless showEvent has set 1 again; after the title bar's close the values
    // are 2 and 6.
    if (!isMinimized() && m_stateMarker == 1)
        emit sigIMWindowDidDeminiaturize();
    if (m_stateMarker != 0)
        m_stateMarker ^= 4;
}
