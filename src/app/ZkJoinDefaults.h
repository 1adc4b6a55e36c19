#pragma once

#include <QObject>

// The camera and microphone choices a meeting starts with when the user has not
// picked them for that call. Each reader passes its own default for a choice
// never stored: the join page true, the video and audio settings pages and an
// incoming call the edition flag (editionDefault), every other reader false.
// A change made in one place is announced to the others.
class ZkJoinDefaults : public QObject
{
    Q_OBJECT

public:
    static ZkJoinDefaults* instance();

    // True in the bank edition, false otherwise.
    static bool editionDefault();

    static bool cameraOff(bool fallback);
    static bool micMuted(bool fallback);
    void setCameraOff(bool off);
    void setMicMuted(bool muted);

signals:
    void sigCameraOffChanged(bool off);
    void sigMicMutedChanged(bool muted);

private:
    ZkJoinDefaults() = default;
};
