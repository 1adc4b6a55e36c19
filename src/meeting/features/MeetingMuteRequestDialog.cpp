/*
 * Asks the participant to unmute and gives up by itself if nobody reacts. loadMuteData stores the
 * request and starts a one-second timer, onChangePrompt counts down and closes the dialog at zero,
 * and the OK button hands the stored request back through sgUnmute. Showing the dialog is left to
 * the caller.
 */
#include "meeting/features/MeetingMuteRequestDialog.h"

#include "ui_MeetingMuteRequestDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QTimer>

namespace {
// Marked for translation under the class's context; the lookup happens in the tr calls that fill
// the label.
const char* const g_strHostUnmuteText = QT_TRANSLATE_NOOP("MeetingMuteRequestDialog", "主持人希望您解除静音");
constexpr int kCountdownSeconds = 60;
constexpr int kShownSeconds = 5;
} // namespace

MeetingMuteRequestDialog::MeetingMuteRequestDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), m_ui(new Ui::MeetingMuteRequestDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::SubWindow | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_upgrade.qss")));
    auto* shadow = new QGraphicsDropShadowEffect(m_ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(20);
    m_ui->trueWidget->setGraphicsEffect(shadow);
    connect(m_ui->bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->bt_ok, &QPushButton::clicked, this, &MeetingMuteRequestDialog::onMuteRequestAction);
}

MeetingMuteRequestDialog::~MeetingMuteRequestDialog()
{
    delete m_ui;
}

void MeetingMuteRequestDialog::loadMuteData(const QMap<QString, QVariant>& data)
{
    m_request = data;
    // A request that arrives while another is pending drops the old timer, so two timers never
    // share one counter. On first use the QPointer is null and the delete does nothing.
    delete m_countdown;
    m_secondsLeft = kCountdownSeconds;
    m_ui->label->setText(tr(g_strHostUnmuteText));
    m_countdown = new QTimer(this);
    connect(m_countdown, &QTimer::timeout, this, &MeetingMuteRequestDialog::onChangePrompt);
    m_countdown->start(1000);
}

void MeetingMuteRequestDialog::onChangePrompt()
{
    --m_secondsLeft;
    if (m_secondsLeft <= 0) {
        m_secondsLeft = kCountdownSeconds;
        // Deleted later: this runs inside the timer's own tick.
        if (m_countdown) {
            m_countdown->stop();
            m_countdown->deleteLater();
            // Cleared before close(), so a loadMuteData reached from there cannot delete the timer
            // whose tick is still running.
            m_countdown = nullptr;
        }
        m_ui->label->setText(tr(g_strHostUnmuteText));
        close();
        return;
    }
    // The tick from 6 to 5, 55 seconds after loading, is the first to show the number; tick 59
    // shows 1 and tick 60 closes.
    if (m_secondsLeft <= kShownSeconds) {
        m_ui->label->setText(QObject::tr("<font color = black>%1</font>").arg(tr(g_strHostUnmuteText)) +
                             QObject::tr("<font color = blue>%1</font>")
                                 .arg(QStringLiteral("（%1s）").arg(m_secondsLeft)));
    }
}

void MeetingMuteRequestDialog::onMuteRequestAction()
{
    emit sgUnmute(m_request);
}
