/*
 * Hosts the web view for a live broadcast's pages and relays their requests to whoever owns the
 * window. Requests arrive on two paths: live start and host control come through the process-wide
 * H5Manager, the live-chat address straight from the page object set on the view. The window takes
 * no decision about them; it emits signals of its own, and MyLivePage acts on these.
 */
#include "web/MyLiveH5Window.h"

#include "ui_MyLiveH5Window.h"
#include "web/H5Manager.h"
#include "web/MyLiveH5WebEnginePage.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QFile>
#include <QWebEngineSettings>

namespace {
const char* const kMaxImages = "QPushButton{border:none;image:url(:/res/meeting/max_normal.png);}"
                               "QPushButton:hover{image:url(:/res/meeting/max_over.png);}"
                               "QPushButton:pressed{image:url(:/res/meeting/max_click.png);}";
const char* const kRestoreImages = "QPushButton{border:none;image:url(:/res/meeting/restore_normal.png);}"
                                   "QPushButton:hover{image:url(:/res/meeting/restore_over.png);}"
                                   "QPushButton:pressed{image:url(:/res/meeting/restore_click.png);}";
} // namespace

MyLiveH5Window::MyLiveH5Window(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui::MyLiveH5Window)
{
    ui->setupUi(this);
    QFile style(QStringLiteral(":/stylesheet/style_myliveh5window.qss"));
    setStyleSheet(style.open(QIODevice::ReadOnly) ? QString::fromUtf8(style.readAll()) : QString());
    resize(1260, 562);
    setTitleBar(ui->titlebar, false);
    for (ImageButton* button : {ui->bt_min, ui->bt_max, ui->bt_close})
        addExcludeItem(button);
    setMoveEnable(true);
    moveToScreenCenter(nullptr);

    m_webView = new ZkWebView(this);
    m_webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    // The page is a child of the view and is destroyed with it, so the destructor deletes only the
    // view.
    auto* page = new MyLiveH5WebEnginePage(m_webView);
    // The manager is shared by the whole process, so these signals reach every window of this
    // class that exists, whichever page made the request.
    H5Manager* pages = H5Manager::getInstance();
    connect(pages, &H5Manager::sigLiveStart, this, &MyLiveH5Window::onEnterMyLiveMeeting);
    connect(pages, &H5Manager::sigLiveCompereStart, this, &MyLiveH5Window::onMyLiveOpenMeetingControl);
    m_webView->setPage(page);
    ui->gridLayout->addWidget(m_webView);
    connect(page, &MyLiveH5WebEnginePage::sigSetLiveManagerUrl, this, &MyLiveH5Window::onSetLiveManagerUrl);

    connect(ui->bt_min, &QPushButton::clicked, this, [this] { showMinimized(); });
    connect(ui->bt_close, &QPushButton::clicked, this, [this] {
        // Emitted before close(), while the window still exists. MyLivePage answers with
        // deleteLater(), which takes effect only back in the event loop, so the close() that
        // follows still has a live object. Closing the window from code does not emit this signal.
        emit sigSetLiveEnd();
        close();
    });
    connect(ui->bt_max, &QPushButton::clicked, this, &MyLiveH5Window::onMaxOrNormal);
}

MyLiveH5Window::~MyLiveH5Window()
{
    delete m_webView;
    delete ui;
}

void MyLiveH5Window::loadUrl(QString url)
{
    m_webView->load(QUrl(url));
    // Applies to the settings of this page alone, not to the profile's other pages.
    m_webView->page()->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
}

void MyLiveH5Window::setTitle(const QString& title)
{
    setWindowTitle(title);
    // The window title is what the system shows; the label is the title drawn inside the frameless
    // window.
    ui->lb_title->setText(title);
}

void MyLiveH5Window::onEnterMyLiveMeeting(QString requestUrl)
{
    emit sigEnterMyLiveMeeting(requestUrl);
}

void MyLiveH5Window::onSetLiveManagerUrl(QString requestUrl)
{
    emit sigSetLiveManagerUrl(requestUrl);
}

void MyLiveH5Window::onMyLiveOpenMeetingControl(const QString& requestUrl)
{
    emit sigMyLiveOpenMeetingControl(requestUrl);
}

void MyLiveH5Window::onMaxOrNormal()
{
    if (windowState() == Qt::WindowMaximized) {
        showNormal();
        // The button shows what the next click will do: the maximise images in a normal window,
        // the restore images in a maximised one.
        ui->bt_max->setStyleSheet(QLatin1String(kMaxImages));
    } else {
        showMaximized();
        ui->bt_max->setStyleSheet(QLatin1String(kRestoreImages));
    }
}
