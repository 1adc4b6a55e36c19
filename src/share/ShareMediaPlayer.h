#pragma once

#include "sdk/KorvSdkTypes.h"

#include <QList>
#include <QMediaPlaylist>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class KorvSdkAdaptor;
class QLabel;
class QPushButton;
class ShareMediaPack;
class VideoCell;
class ZkPlayerMediaItem;
struct ShareMediaPlayerForm;

namespace KorvSDK {
struct ZkMediaFileEventArg;
}

// The window through which local audio and video files are shared. The SDK
// decodes and sends the current file; the player asks it to capture, pause,
// resume, seek and stop, follows its media-file events, shows time and
// progress and steps on to the next file of its play list. A video file is
// previewed in the pooled content tile, an audio file as a turning record.
// The play-list panel on the left is in ShareMediaPlayerList.cpp.
class ShareMediaPlayer : public QWidget
{
    Q_OBJECT

public:
    enum Action : int {
        ActionAdd = 0,
        ActionPause = 2,
        ActionPlay = 3,
        ActionClose = 4,
        ActionStopShare = 5,
        ActionSwitchKind = 6,
    };
    Q_ENUM(Action)

    enum MediaVolumeLevel : int {
        VolumeHigh = 0,
        VolumeMid = 1,
        VolumeLow = 2,
        VolumeMute = 3,
    };

    enum PlayerState : int {
        StateOpened = 0,
        StatePlaying = 1,
        StatePaused = 2,
        StateStopped = 3,
        StateOther = 4,
    };

    // `openedDuringSharing`: content sharing ran already when the player was made.
    explicit ShareMediaPlayer(bool openedDuringSharing);
    ~ShareMediaPlayer() override;

    void play();
    void pause();
    void stop();
    void updateMediaList(const QStringList& files);
    void replaceMediaList(const QStringList& files);

    // Read by tests and the meeting window.
    ShareMediaPack* playList() const { return m_pack; }
    const ShareMediaPlayerForm* form() const { return m_ui.get(); }
    int playerState() const { return m_state; }
    int currentKind() const { return m_currentKind; }
    qint64 duration() const { return m_duration; }
    float volume() const { return m_volume; }
    MediaVolumeLevel volumeLevel() const { return m_volumeLevel; }
    bool isMuted() const { return m_muted; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QWidget* progressKnob() const { return m_knob; }
    QPushButton* foldButton() const { return m_foldBtn; }
    bool isListFolded() const { return m_listFolded; }
    QList<ZkPlayerMediaItem*> mediaItems() const { return m_items; }
    QWidget* videoTile() const;

    // The time text of a millisecond value: mm:ss, or hh:mm:ss from the first hour.
    static QString timeText(qint64 ms);
    static QString gradientStyleSheet(int radius, float position);
    static QString foldStyleSheet(bool folded);

signals:
    // `mediaType` is the media-file kind: 3 with every action but ActionStopShare, which carries 0.
    void mediaAction(ShareMediaPlayer::Action action, int mediaType);

public slots:
    void onMediaFileEvent(const KorvSDK::ZkMediaFileEventType& type, const KorvSDK::ZkMediaFileEventArg& arg);
    void onMediaFileStart(bool hasAudio, bool hasVideo);
    void onMediaFileStop(bool hasAudio, bool hasVideo);
    void mediaListChange(bool next, bool previous);
    void mediaChange(const QString& path);
    void mediaAdded(int index, const QString& name);
    void timeChanged(int elapsedMs);

private slots:
    void on_maxBtn_clicked();
    void on_closeBtn_clicked();
    void on_playBtn_clicked();
    void on_micBtn_clicked();
    void on_addBtn_clicked();
    void on_deleteBtn_clicked();
    void on_playModeBtn_clicked();
    void on_playListWidget_cellDoubleClicked(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:

    void _startCapture(const QString& path);
    void _scheduleSharingStart();
    void _showKind(int kind);
    void _showVideoTile();
    void _releaseVideoTile();
    void _setPlayLook(bool playing);
    void _setVolumeLevel(MediaVolumeLevel level);
    void _setVolumeFromDot(float x);
    void _moveKnob(float x);
    void _moveDot(float x);
    void _placeTimeLabel();

    // The play-list panel (ShareMediaPlayerList.cpp).
    void _createFoldButton();
    void _placeFoldButton();
    void _onFoldPressed();
    void _animateList(bool fold);
    void _onPlayModeChosen(QMediaPlaylist::PlaybackMode mode);
    void _onDeleteRequest(ZkPlayerMediaItem* item);
    void _updateSelected();
    void _mediaItemsClear();
    void _resetLabels();

    std::unique_ptr<ShareMediaPlayerForm> m_ui;
    KorvSdkAdaptor* m_sdk = nullptr;
    bool m_openedDuringSharing = false;
    ShareMediaPack* m_pack = nullptr;
    QList<ZkPlayerMediaItem*> m_items;
    QPointer<VideoCell> m_videoTile;
    int m_state = StateStopped;
    float m_volume = 0.5f;
    MediaVolumeLevel m_volumeLevel = VolumeMid;
    bool m_muted = false;
    QWidget* m_knob = nullptr;
    QString m_totalText;
    QLabel* m_timeLabel = nullptr;
    int m_playMode = QMediaPlaylist::Sequential;
    bool m_listFolded = false;
    QPushButton* m_foldBtn = nullptr;
    int m_panelWidth = -1;
    int m_dragMode = 0;
    QPoint m_lastCursor;
    qint64 m_duration = 0;
    int m_currentKind = 0;
};
