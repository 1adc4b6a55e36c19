/*
 * Builds a strip with an icon, a name and a small volume bar laid over the icon. The full name
 * stays in m_name, and both a new name and a resize refit the shown text from it. Muting swaps the
 * icon and hides the volume frame, and volume levels are dropped while that frame is hidden, so
 * unmuting must come before the first level.
 */
#include "video/AudioNameView.h"


#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

namespace {
const int kMaximumWidth = 320;
// The layout and the width sum in updateElideName both use these two values; they must stay in
// step or the name is cut at the wrong place.
const int kNameRowMargin = 7;
const int kNameRowSpacing = 7;
} // namespace

AudioNameView::AudioNameView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AudioNameView"));
    resize(320, 25);
    setMaximumSize(kMaximumWidth, 25);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("wgt_container"));
    m_container->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.6);border-top-right-radius: 2px;"));
    grid->addWidget(m_container);

    m_rowLayout = new QHBoxLayout(m_container);
    m_rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_rowLayout->setSpacing(kNameRowSpacing);
    m_rowLayout->setContentsMargins(kNameRowMargin, 3, kNameRowMargin, 3);

    m_audio = new QLabel(m_container);
    m_audio->setObjectName(QStringLiteral("lb_audio"));
    m_audio->setFixedSize(16, 16);
    m_audio->setScaledContents(true);
    m_audio->setAlignment(Qt::AlignCenter);
    m_audio->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.1);"));
    m_audio->setPixmap(QPixmap(QStringLiteral(":/res/meeting/meeting_audio_mute.png")));
    m_rowLayout->addWidget(m_audio);

    m_nameLabel = new QLabel(m_container);
    m_nameLabel->setObjectName(QStringLiteral("lb_name"));
    // Safe form: names come from other participants; as rich text their markup would be drawn.
    m_nameLabel->setTextFormat(Qt::PlainText);
    QFont font = m_nameLabel->font();
    font.setPointSize(12);
    m_nameLabel->setFont(font);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_nameLabel->setStyleSheet(QStringLiteral("color: white;background-color: rgba(0, 0, 0, 0.1); font-size: 12px;"));
    m_rowLayout->addWidget(m_nameLabel);

    // As a child of the icon, the frame is placed in the icon's coordinates and disappears along
    // with it.
    m_volumeFrame = new QFrame(m_audio);
    m_volumeFrame->setObjectName(QStringLiteral("volume_bg"));
    m_volumeFrame->setStyleSheet(QStringLiteral("#volume_bg{ background-color: transparent;}"));
    m_volumeBar = new QFrame(m_volumeFrame);
    m_volumeBar->setStyleSheet(QStringLiteral("background-color: rgba(20, 131, 235, 255); border-radius: 0px;"));
    // Matches the initial m_muted and the mute picture set above.
    m_volumeFrame->hide();
    _layoutVolumeFrame();
}

void AudioNameView::setName(const QString& name)
{
    m_name = name;
    m_nameLabel->setText(name);
    // Makes the container take the row's size hint, so the dark background ends where the name
    // ends.
    m_rowLayout->setSizeConstraint(QLayout::SetFixedSize);
    updateElideName();
}

// The strip receives only its own resize events, so when the host alone changes width this has to
// be called to refit the name.
void AudioNameView::updateElideName()
{
    const QWidget* host = parentWidget();
    // A host 200 pixels wide leaves 200 - 16 - 14 - 7 = 163 pixels for the name.
    const int available =
        (host ? host->width() : width()) - m_audio->width() - kNameRowMargin * 2 - kNameRowSpacing;
    const QFontMetrics metrics(m_nameLabel->font());
    // Elides m_name, not the label's text, so a name cut earlier grows back when there is more
    // room.
    m_nameLabel->setText(metrics.elidedText(m_name, Qt::ElideRight, available));
}

QString AudioNameView::shownName() const
{
    return m_nameLabel->text();
}

void AudioNameView::setMute(bool muted)
{
    m_muted = muted;
    m_volumeFrame->setVisible(!muted);
    m_audio->setPixmap(QPixmap(muted ? QStringLiteral(":/res/meeting/meeting_audio_mute.png")
                                     : QStringLiteral(":/res/meeting/meeting_audio_unmute.png")));
}

void AudioNameView::setAudioIconVisible(bool visible)
{
    m_audio->setVisible(visible);
}

void AudioNameView::setVolume(int level)
{
    // isHidden() tests the frame's own flag, so levels still count while the strip or a parent is
    // not on screen yet.
    if (m_volumeFrame->isHidden())
        return;
    const int frameHeight = m_volumeFrame->height();
    // Integer division rounds down: in the 9-pixel frame level 50 gives 4 pixels starting at y 5,
    // and levels below 12 give none.
    const int barHeight = level * frameHeight / 100;
    m_volumeBar->setGeometry(0, frameHeight - barHeight, m_volumeFrame->width(), barHeight);
}

QRect AudioNameView::volumeBarGeometry() const
{
    return m_volumeBar->geometry();
}

QRect AudioNameView::volumeFrameGeometry() const
{
    return m_volumeFrame->geometry();
}

void AudioNameView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layoutVolumeFrame();
    updateElideName();
}

void AudioNameView::_layoutVolumeFrame()
{
    m_volumeFrame->setGeometry(5, 1, 6, 9);
    // Empties the bar at the frame's bottom edge; after a resize it stays empty until the next
    // setVolume.
    m_volumeBar->setGeometry(0, m_volumeFrame->height(), m_volumeFrame->width(), 0);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(m_volumeFrame->rect()));
    // The mask clips child widgets too, so the square bar shows only inside the ellipse.
    m_volumeFrame->setMask(QRegion(ellipse.toFillPolygon().toPolygon()));
}
