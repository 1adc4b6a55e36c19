#pragma once

#include <QObject>

// The camera and microphone choices a meeting starts with when the user has not
// picked them for that call. The home window's join boxes, the video and audio
// settings pages and every call that applies the defaults read the same stored
// pair with the same default, so what one of them shows is what the others show
// and what a call does. A change made in one place is announced to the others.
class ZkJoinDefaults : public QObject
{
    Q_OBJECT

public:
    static ZkJoinDefaults* instance();

    // Nothing stored yet: join with the microphone muted, and with the camera
    // off in the bank edition only.
    static constexpr bool kMicMutedDefault = true;
    static bool cameraOffDefault();

    static bool cameraOff();
    static bool micMuted();
    void setCameraOff(bool off);
    void setMicMuted(bool muted);

signals:
    void sigCameraOffChanged(bool off);
    void sigMicMutedChanged(bool muted);

private:
    ZkJoinDefaults() = default;
};
