/*
 * Keeps two mute choices in step with two check boxes and reports them in two ways. Each box
 * change is stored and emitted at once, while cancel and confirm close the dialog and send both
 * values together a moment later, differing only in the saveToDB flag. The close button sends no
 * such final report.
 */
#include "home/AVDefaultSettingDialog.h"

#include "home/HomeResources.h"

#include "ui_AVDefaultSettingDialog.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {
// Lets the event loop run between close() and the report, so listeners are called with the dialog
// already closed.
constexpr int kAVDefaultReportDelayMs = 50;

// A partially checked box leaves the choice as it was.
bool muteFromCheckState(int state, bool previous)
{
    if (state == Qt::Checked)
        return true;
    if (state == Qt::Unchecked)
        return false;
    return previous;
}
} // namespace

AVDefaultSettingDialog::AVDefaultSettingDialog(QWidget* parent)
    : FramelessDialog(parent, false, true)
    , ui(new Ui::AVDefaultSettingDialog)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setFixedSize(420, 217);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_avdefaultsettingdialog.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    shadow->setBlurRadius(5);
    ui->trueWidget->setGraphicsEffect(shadow);
    setModal(true);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    connect(ui->checkBox_video, &QCheckBox::stateChanged, this, [this](int state) {
        // Stored before the signal goes out, so a listener that asks isVideoMute() gets the new
        // value.
        m_videoMute = muteFromCheckState(state, m_videoMute);
        emit sigVideoMuteDidChanged(m_videoMute);
    });
    connect(ui->checkBox_mic, &QCheckBox::stateChanged, this, [this](int state) {
        m_audioMute = muteFromCheckState(state, m_audioMute);
        emit sigAudioMuteDidChanged(m_audioMute);
    });
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->bt_cancel, &QPushButton::clicked, this, [this] { _closeAndReport(false); });
    connect(ui->bt_confirm, &QPushButton::clicked, this, [this] { _closeAndReport(true); });
}

AVDefaultSettingDialog::~AVDefaultSettingDialog()
{
    delete ui;
}

// A box whose state changes here emits its mute signal just as a click would. With both boxes
// unticked, loading true and false emits the video signal alone. The assignments at the end set
// the fields even where a box already had the value and stayed silent.
void AVDefaultSettingDialog::loadAVDefaultSettingFromJoinMeetingPage(bool video, bool audio)
{
    ui->checkBox_video->setChecked(video);
    ui->checkBox_mic->setChecked(audio);
    m_videoMute = video;
    m_audioMute = audio;
}

void AVDefaultSettingDialog::_closeAndReport(bool saveToDB)
{
    close();
    // The mute values are read when the timer fires, not when the button is clicked. Because the
    // dialog is the timer's context object, destroying it within the delay cancels the report.
    QTimer::singleShot(kAVDefaultReportDelayMs, this,
                       [this, saveToDB] { emit sigAVDefaultSettingDidChanged(m_videoMute, m_audioMute, saveToDB); });
}

void AVDefaultSettingDialog::paintEvent(QPaintEvent*)
{
    // The form's own widgets draw the whole dialog.
}

void AVDefaultSettingDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    FramelessDialog::changeEvent(event);
}
