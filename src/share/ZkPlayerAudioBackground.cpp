/*
 * Draws background, tone arm, record and caption from sizes worked out anew in each paint. play()
 * merely sets a flag; paintEvent reads it to decide how both angles move on. The angles change
 * after their picture is drawn, so a step becomes visible in the following paint.
 */
#include "share/ZkPlayerAudioBackground.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One degree per step makes a full turn of the record last about 360 * 15 ms = 5.4 s, and the
// arm's 30 degrees about 0.45 s.
constexpr int kAudioFrameMs = 15;
constexpr int kRecordTop = 132;
constexpr int kArmLowest = -30;
} // namespace

ZkPlayerAudioBackground::ZkPlayerAudioBackground(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZkPlayerAudioBackground"));
    resize(696, 501);
    setMinimumSize(696, 501);
    setMaximumSize(696, 501);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 334, 0, 0);
    // Has no parent, so the destructor has to delete it.
    m_timer = new QTimer;
    // update() has several overloads; QOverload<> picks the one without arguments. A hidden widget
    // is not painted, so the animation stands still meanwhile.
    connect(m_timer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    m_timer->start(kAudioFrameMs);
}

ZkPlayerAudioBackground::~ZkPlayerAudioBackground()
{
    delete m_timer;
}

void ZkPlayerAudioBackground::play(bool playing)
{
    // The timer keeps running during a pause, because the arm still needs paints to swing away.
    m_playing = playing;
}

void ZkPlayerAudioBackground::paintEvent(QPaintEvent*)
{
    // Loaded at the first paint; a picture that failed to load is still null and is tried again at
    // the next one.
    if (m_record.isNull())
        m_record.load(QStringLiteral(":/icons/vinyl.png"));
    if (m_arm.isNull())
        m_arm.load(QStringLiteral(":/icons/arm.png"));
    const int w = width();
    const int h = height();
    const int rw = int(m_record.width() * 0.5);
    const int rh = int(m_record.height() * 0.5);
    // Pictures are drawn at half size. A record 300 wide gets rw 150, rx (696 - 150) / 2 = 273 and
    // its last column rr 422.
    const int rx = int((w - m_record.width() * 0.5) * 0.5);
    const int rr = rx + rw - 1;
    const int rb = rh + kRecordTop - 1;
    // The arm starts 35 % of its full width left of the record's right edge: at 100 wide, ax is
    // 387 and ar 436.
    const int ax = int(rr - m_arm.width() * 0.35);
    const int aw = int(m_arm.width() * 0.5);
    const int ah = int(m_arm.height() * 0.5);
    const int ar = ax + aw - 1;

    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, w, h), QPixmap(QStringLiteral(":/icons/bg.png")));

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Moves the origin to the arm's top right corner, turns, and moves back, so that this corner
    // stays fixed. restore() keeps the rotation away from what is drawn next.
    painter.translate(ar, kRecordTop);
    painter.rotate(m_armAngle);
    painter.translate(-ar, -kRecordTop);
    painter.drawPixmap(QRect(ax, kRecordTop, aw, ah), m_arm);
    painter.restore();
    // Stops at 0 while playing and at -30 while paused; a change midway continues from the current
    // angle.
    m_armAngle = m_playing ? qMin(m_armAngle + 1, 0) : qMax(m_armAngle - 1, kArmLowest);

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPoint centre((rr + rx) / 2, (rb + kRecordTop) / 2);
    painter.translate(centre);
    painter.rotate(m_recordAngle);
    painter.translate(-centre);
    m_recordRect = QRect(rx, kRecordTop, rw, rh);
    painter.drawPixmap(m_recordRect, m_record);
    painter.restore();
    // Wraps from 359 to 0. A paused record keeps its angle and goes on from there.
    if (m_playing)
        m_recordAngle = (m_recordAngle + 1) % 360;

    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 255));
    // The record ends at 132 + rh, so the caption starts 21 pixels below it.
    m_captionRect = QRect(0, rh + 153, w, 18);
    painter.drawText(m_captionRect, Qt::AlignCenter, tr("正在播放音频文件"));
}
