#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;
class QVBoxLayout;

// The media player's picture while no video is shown: a turning record with
// a tone arm that lies on it while playing and swings off while paused.
// Every paint is one step of the animation; a timer asks for them.
class ZkPlayerAudioBackground : public QWidget
{
    Q_OBJECT

public:
    explicit ZkPlayerAudioBackground(QWidget* parent);
    ~ZkPlayerAudioBackground() override;

    void play(bool playing);

    bool isPlaying() const { return m_playing; }
    int armAngle() const { return m_armAngle; }
    int recordAngle() const { return m_recordAngle; }
    // Where the last paint put the record and the caption.
    QRect recordRect() const { return m_recordRect; }
    QRect captionRect() const { return m_captionRect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    QTimer* m_timer = nullptr;
    int m_armAngle = 0;
    int m_recordAngle = 0;
    QPixmap m_arm;
    QPixmap m_record;
    bool m_playing = true;
    QRect m_recordRect;
    QRect m_captionRect;
};
