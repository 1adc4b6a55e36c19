#pragma once

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;

// The strip at a tile's bottom edge: microphone state with its volume bar and
// the participant's name, elided to the tile's width.
class AudioNameView : public QWidget
{
    Q_OBJECT

public:
    explicit AudioNameView(QWidget* parent = nullptr);

    void setName(const QString& name);
    void updateElideName();
    void setMute(bool muted);
    void setAudioIconVisible(bool visible);
    void setVolume(int level);

    QString name() const { return m_name; }
    QString shownName() const;
    bool isMuted() const { return m_muted; }
    QRect volumeBarGeometry() const;
    QRect volumeFrameGeometry() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _layoutVolumeFrame();

    QWidget* m_container = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    QLabel* m_audio = nullptr;
    QLabel* m_nameLabel = nullptr;
    QFrame* m_volumeFrame = nullptr;
    QFrame* m_volumeBar = nullptr;
    QString m_name;
    bool m_muted = true;
};
