#pragma once

#include "ui/widgets/ZkMenuItem.h"

#include <QMediaPlaylist>
#include <QMenu>

// The media player's play-mode menu: sequential, single loop, list loop and
// shuffle, the current one selected. Single-use: it deletes itself when hidden.
class ZkPlayerMenu : public QMenu
{
    Q_OBJECT

public:
    ZkPlayerMenu(QMediaPlaylist::PlaybackMode mode, QWidget* parent);

    void setupAction(QMediaPlaylist::PlaybackMode mode);
    QVector<ZkMenuItemContent> contentWithMode(QMediaPlaylist::PlaybackMode mode) const;
    QMediaPlaylist::PlaybackMode currentMode() const { return m_mode; }

signals:
    void playModeChanged(QMediaPlaylist::PlaybackMode mode);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QMediaPlaylist::PlaybackMode m_mode;
};
