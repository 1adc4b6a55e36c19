#pragma once

#include "meeting/controllers/MeetingController.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

class MeetingShareController;
class QWidget;
class ShareMediaPlayer;

// Sharing local audio and video files: picking and filtering them, and
// owning the player window that shares them. Part of the share controller.
class MeetingMediaShare : public MeetingController
{
public:
    MeetingMediaShare(MeetingWindow& window, MeetingShareController& share);

    ShareMediaPlayer* mediaPlayer() const;
    // The acceptable files of `files`; `reason` gets 1 (above 1080p) or 2
    // (unrecognised) for a rejection, the last one winning, and is left as
    // it was when nothing is rejected.
    QStringList filterIllegalFile(QStringList& files, int& reason);
    QUrl mediaFolder() const { return m_mediaFolder; }
    // Switching between an audio and a video file stops the stream for a moment.
    bool isSwitching() const { return m_mediaSwitching; }

    void _pickMediaFiles();
    void _closeMediaPlayer();

private:
    QStringList _askMediaFiles();
    // Over `over` when given, else on the notification strip.
    void _showMediaRejection(int reason, QWidget* over = nullptr);
    QUrl _defaultMediaFolder() const;
    void _openMediaPlayer(QStringList files);
    void _onMediaAction(int action);

    MeetingShareController& m_share;
    QPointer<ShareMediaPlayer> m_mediaPlayer;
    QUrl m_mediaFolder;
    bool m_mediaSwitching = false;
};
