/*
 * Builds a frameless window around one web view and its page, then loads the address that
 * loadUrl() is given. The constructor does all the wiring: the compact variant adds a close button
 * of its own and listens to H5Manager for meetings being started or hosted. Each way of closing
 * that is wired here ends in closeClick(), which closes the window and then tells the listeners.
 */
#include "web/H5LoadWidget.h"

#include "ui_H5LoadWidget.h"
#include "web/H5Manager.h"
#include "web/SSOLoginWebPage.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace {
constexpr int kCompactWidth = 520;
constexpr int kCompactHeight = 310;
} // namespace

H5LoadWidget::H5LoadWidget(QWidget* parent, bool compact, bool pressToDrag)
    : FramelessDialog(parent, pressToDrag, false)
    , ui(new Ui::H5LoadWidget)
{
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_h5load.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - 1) / 2 - (width() - 1) / 2, (area.height() - 1) / 2 - (height() - 1) / 2);
    }
    setFramelessAttribute(ZkFL::Moveable, false);
    setTitleBar(this);

    if (compact) {
        resize(kCompactWidth, kCompactHeight);
        // A hidden widget normally gives up its place in the layout; retaining its size keeps the
        // content below where it would be with the title shown.
        QSizePolicy keep = ui->title->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ui->title->setSizePolicy(keep);
        ui->title->hide();
        auto* close = new QPushButton(this);
        close->setIcon(QIcon(QStringLiteral(":res/meeting/mainCloseNormal.png")));
        close->setIconSize(QSize(10, 10));
        close->setFixedSize(20, 20);
        // Placed after resize(), because the position is taken from the width: at 520 the left
        // edge is 488, and the 20 pixels of button leave 12 to the right, the same as above it.
        close->move(width() - 32, 12);
        close->setStyleSheet(QStringLiteral("QPushButton{border:none;}"));
        connect(close, &QPushButton::clicked, this, &H5LoadWidget::closeClick);
        setBackgroundEnable(true);
        ui->trueWidget->setStyleSheet(QStringLiteral("#trueWidget{border:none;border-radius: 3px;}"));
        H5Manager* pages = H5Manager::getInstance();
        connect(pages, &H5Manager::sigMeetingStart, this, [this] { closeClick(); });
        connect(pages, &H5Manager::sigCompereStart, this, [this] { closeClick(); });
    }

    ui->bt_maximize->hide();
    connect(ui->bt_close, &QPushButton::clicked, this, &H5LoadWidget::closeClick);
    connect(ui->bt_maximize, &QPushButton::clicked, this, &H5LoadWidget::onBTMAXClicked);
    connect(ui->bt_minimize, &QPushButton::clicked, this, [this] { showMinimized(); });

    m_webView = new ZkWebView(nullptr);
    m_webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    m_page = new SSOLoginWebPage(this);
    m_webView->setPage(m_page);
    ui->gridLayout_2->addWidget(m_webView);
}

H5LoadWidget::~H5LoadWidget()
{
    // The view goes before its page. m_page is a QPointer, so a page that is already destroyed
    // reads as null and the second delete does nothing.
    delete m_webView;
    delete m_page.data();
    delete ui;
}

void H5LoadWidget::loadUrl(const QUrl& url)
{
    m_webView->load(url);
}

void H5LoadWidget::closeClick()
{
    close();
    emit sigH5LoadViewClose();
}

void H5LoadWidget::onBTMAXClicked()
{
    if (m_maximised)
        showNormal();
    else
        showMaximized();
    m_maximised = !m_maximised;
}
