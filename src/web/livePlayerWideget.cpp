/*
 * Builds a frameless window around one web view and ties the two together. Addresses given to the
 * window go to the view; "openbrowser" navigations come back as a signal, are decoded and handed
 * to the desktop's browser. The view must exist before its settings, scheme and signals are set
 * up, so the constructor does all of this before any address can be loaded.
 */
#include "web/livePlayerWideget.h"

#include "app/UIConfig.h"
#include "app/UILog.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui_livePlayerWideget.h"
#include "web/ZkWebSchemeReader.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWebEngineSettings>

namespace {
constexpr int kBlackAfterLoadMs = 500;
constexpr int kCentreDelayMs = 100;
} // namespace

livePlayerWideget::livePlayerWideget(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui::livePlayerWideget)
{
    ui->setupUi(this);
    setTitleBar(ui->titlebar, false);
    setBackgroundColor(Qt::white);
    setContentContainer(ui->widget_container);
    setAttribute(Qt::WA_DeleteOnClose);
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_myliveh5window.qss"));
    setWindowTitle(UIConfig::getInstance()->getAppName());

    m_webView = new ZkWebView(nullptr);
    // The handler ignores `this` as a parent; the view becomes its owner.
    m_webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    m_webView->setPage(m_webView->page());
    ui->gridLayout->addWidget(m_webView);
    m_webView->page()->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    m_webView->page()->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    m_webView->setRegisterKestro(true);
    m_webView->registerScheme(QStringLiteral("openbrowser"));
    connect(m_webView, &ZkWebView::callScheme, this, &livePlayerWideget::onCallScheme);
    // The window stays white until 500 ms after a load ends, then turns black. The success flag is
    // ignored, so a failed load does the same. With `this` as context, the timer is dropped if the
    // window goes first.
    connect(m_webView, &ZkWebView::sigLoadFinished, this, [this] {
        QTimer::singleShot(kBlackAfterLoadMs, this, [this] {
            setBackgroundColor(Qt::black);
            update();
        });
    });

    connect(ui->bt_min, &QPushButton::clicked, this, [this] {
        // Lifts the width limits before minimizing; 16777215 is Qt's QWIDGETSIZE_MAX, which means
        // no maximum.
        setMinimumWidth(0);
        setMaximumWidth(16777215);
        showMinimized();
    });
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->bt_max, &QPushButton::clicked, this, [this] {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
    });
    QTimer::singleShot(kCentreDelayMs, this, [this] { moveToScreenCenter(nullptr); });
}

livePlayerWideget::~livePlayerWideget()
{
    // Emitted first, while the form and the web view still exist for slots that run directly.
    // Deleting the view also takes it out of its parent's children, so QWidget's destructor does
    // not delete it again.
    emit closeWindow();
    delete ui;
    delete m_webView;
    m_webView = nullptr;
}

void livePlayerWideget::loadUrl(QString url)
{
    UILogImpl("UI", 2, " %s loadUrl : %s", "loadUrl", ZkWebUrlLog::masked(url).constData());
    m_webView->load(QUrl(url));
}

QRect livePlayerWideget::_availableArea() const
{
    // Without any screen there is nothing to fit: the size stays.
    const QScreen* screen = ZkUiCompat::screen(this);
    return screen ? screen->availableGeometry() : QRect(0, 0, width(), height());
}

void livePlayerWideget::setCustomWidth(int width)
{
    // On a screen with 1920 usable pixels, 2500 becomes 1920 and 800 stays 800; the height is
    // kept.
    resize(qMin(width, _availableArea().width()), height());
}

void livePlayerWideget::setCustomHeight(int height)
{
    resize(width(), qMin(height, _availableArea().height()));
}

void livePlayerWideget::onCallScheme(const QUrl& url, const QString& scheme)
{
    Q_UNUSED(scheme)
    const QString text = url.toString();
    if (!text.contains(QLatin1String("openbrowser?")))
        return;
    // In "openbrowser?url=abc" the key is at 12, so the value starts at 16. It runs to the end of
    // the text, so nothing may follow it.
    const int key = text.indexOf(QLatin1String("url="));
    if (key < 0)
        return;
    const QUrl target(ZkWebSchemeReader::decodeBase64Text(text.mid(key + 4)));
    const QString targetScheme = target.scheme().toLower();
    // Safe form: only web addresses go to the browser, never files or programs.
    if (target.host().isEmpty() || (targetScheme != QLatin1String("http") && targetScheme != QLatin1String("https")))
        return;
    QDesktopServices::openUrl(target);
}

void livePlayerWideget::onWindowStateChanged(Qt::WindowStates states)
{
    // The icon follows the reported state, not the button's click, so it also changes when the
    // window is maximized in another way.
    BaseFramelessWidget::onWindowStateChanged(states);
    ui->bt_max->setIcon(states.testFlag(Qt::WindowMaximized) ? QStringLiteral(":/res/meeting/ic_meeting_over.png")
                                                              : QStringLiteral(":/res/meeting/meeting_max.png"));
}

void livePlayerWideget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class does not get the double click; its only effect here is to restore a minimized
    // window.
    event->accept();
    if (isMinimized())
        showNormal();
}
