/*
 * Shows a meeting reminder and carries it through to joining, viewing details or closing. The
 * constructor fills the card from the meeting info, and showParentWidget places it over a window
 * that it remembers for the detail page. Opening the details only hides the reminder, which stays
 * alive until the web page closes and h5Close ends both. The endings through the close button and
 * the web page meet in closeDialog, which announces the end once.
 */
#include "home/ScheduleMeetingDialog.h"

#include "app/ZkApplicationObserver.h"
#include "app/ZkPeerText.h"
#include "home/HomeResources.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "web/H5LoadWidget.h"

#include "ui_ScheduleMeetingDialog.h"
#include "sdk/KorvSdkText.h"

#include <QCloseEvent>
#include <QDateTime>
#include <cstdlib>
#include <QGraphicsDropShadowEffect>
#include <QRegularExpression>

namespace {
QString clockOf(int64_t msSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toLocalTime().toString(QStringLiteral("HH:mm"));
}
} // namespace

ScheduleMeetingDialog::ScheduleMeetingDialog(const KorvSDK::ZkScheduleMeetingInfo& info, QWidget* parent)
    : FramelessDialog(parent, false, false)
    , ui(new Ui::ScheduleMeetingDialog)
    , m_info(info)
{
    // Comes before setupUi and the style sheet, which may refer to the resources it loads.
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_scheduleMeetingDialog.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    // The service's texts are shown as they are, never as markup.
    for (QLabel* label : {ui->time_label, ui->title_label, ui->host_label})
        label->setTextFormat(Qt::PlainText);
    // Fault mended: sized to their texts, a long title or organiser name widens
    // the reminder past the screen, its join and close buttons out of reach
    // under a dimmed home window; the labels clip instead.
    for (QLabel* label : {ui->title_label, ui->host_label})
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    // Runs after the labels are set to plain text, so the service's texts are not read as markup
    // even once.
    _fill();
    setWindowTitle(tr("会议提醒"));
    auto* shadow = new QGraphicsDropShadowEffect(ui->content_frame);
    shadow->setColor(QColor(0, 0, 0, 25));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    ui->content_frame->setGraphicsEffect(shadow);
    if (ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US"))
        ui->join_button->setFixedWidth(100);
    setBackgroundEnable(true);
}

ScheduleMeetingDialog::~ScheduleMeetingDialog()
{
    delete ui;
}

// Shows start and end as local clock times, for example "09:00-09:30"; the date is not shown.
void ScheduleMeetingDialog::_fill()
{
    ui->time_label->setText(clockOf(m_info.value1) + QLatin1Char('-') + clockOf(m_info.value2));
    ui->title_label->setText(korvText(m_info.text1));
    ui->host_label->setText(tr("发起人:") + korvText(m_info.text4));
}

void ScheduleMeetingDialog::showParentWidget(QWidget* widget)
{
    // Remembered because the detail page is later opened and centred over the same widget.
    m_shownOver = widget;
    show();
    raise();
    // Without a compositor the clear margin round the card would show black.
    if (!ZkHDPIScaling::isWMCompositionEnable())
        setMask(ui->content_frame->geometry());
    const QPoint g = widget->mapToGlobal(widget->pos());
    move(g.x() + (widget->width() - width()) / 2, g.y() + (widget->height() - height()) / 2);
}

// Adds the "?" itself, so the base must not already carry a query.
QString ScheduleMeetingDialog::detailAddress(const QString& base, bool inEnterprise, const QString& securityKey,
                                             int random, const QString& locale, const QString& scheduledMeetingId)
{
    return base + QStringLiteral("?userInEnterprise=") + (inEnterprise ? QStringLiteral("true") : QStringLiteral("false"))
           + QStringLiteral("&version=3.3.0&securityKey=") + securityKey + QStringLiteral("&random=")
           + QString::number(random) + QStringLiteral("&locale=") + locale + QStringLiteral("&id=")
           + scheduledMeetingId;
}

QString ScheduleMeetingDialog::loggableAddress(QString address)
{
    // Matches the key after "?" or "&" up to the next "&" or "#", so
    // "?a=1&securityKey=abc&random=5" is logged as "?a=1&securityKey=***&random=5". The rest stays
    // readable.
    static const QRegularExpression key(QStringLiteral("([?&]securityKey=)[^&#]*"));
    return address.replace(key, QStringLiteral("\\1***"));
}

// Built anew for each load, so the key, the language and the enterprise state are the current
// ones.
QString ScheduleMeetingDialog::_currentDetailAddress() const
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const int random = std::rand() % 9999 + 1000;
    return detailAddress(korvText(sdk->serverConfig().text7), sdk->getEnterpriseInfo().value != 0,
                         sdk->getSecurityKey(), random, ZkApplicationObserver::instance()->currentLanguage(),
                         korvText(m_info.text3));
}

void ScheduleMeetingDialog::on_join_button_clicked()
{
    // Passes on the meeting number and its id; the reminder itself stays open, and ending it is
    // left to the receiver.
    emit sigmeetingStart(korvText(m_info.text2), korvText(m_info.text3));
}

void ScheduleMeetingDialog::on_detail_button_clicked()
{
    m_detail = new H5LoadWidget(m_shownOver ? m_shownOver.data() : parentWidget(), true, false);
    const QString address = _currentDetailAddress();
    // Safe form: the address carries the account's security key, a secret
    // that the log would keep; it is logged masked.
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("ScheduleMeetingDialog::on_detail_button_clicked")
                                       + loggableAddress(address));
    m_detail->loadUrl(QUrl(address));
    // Hidden and not closed, because this object still has to receive the web page's close signal.
    hide();
    m_detail->show();
    if (m_shownOver)
        ZkFramelessHelper::moveToFrameLessCenter(m_detail, m_shownOver);
    m_showDetail = true;
    connect(m_detail, &H5LoadWidget::sigH5LoadViewClose, this, &ScheduleMeetingDialog::h5Close);
}

// Takes over the new info and reloads the detail page if there is one; without one, the info waits
// for the next time the details are opened.
void ScheduleMeetingDialog::refreshDetail(const KorvSDK::ZkScheduleMeetingInfo& info)
{
    m_info = info;
    if (m_detail)
        m_detail->loadUrl(QUrl(_currentDetailAddress()));
}

void ScheduleMeetingDialog::on_close_button_clicked()
{
    closeDialog();
}

void ScheduleMeetingDialog::closeDialog()
{
    // Every end comes here, some twice (the detail page's close follows h5Close).
    if (m_closed)
        return;
    m_closed = true;
    hide();
    // Deletion waits for the event loop, since this may run inside a click of the dialog's own
    // button. The object is therefore still valid when the signal is emitted.
    deleteLater();
    emit sigScheduleDialogClose();
}

void ScheduleMeetingDialog::h5Close()
{
    if (m_detail) {
        // Disconnected before closing, so that the page's close signal does not call this method
        // again from within itself.
        disconnect(m_detail, &H5LoadWidget::sigH5LoadViewClose, this, &ScheduleMeetingDialog::h5Close);
        m_detail->close();
        m_detail->deleteLater();
    }
    closeDialog();
}

void ScheduleMeetingDialog::closeEvent(QCloseEvent* event)
{
    FramelessDialog::closeEvent(event);
    m_showDetail = false;
}
