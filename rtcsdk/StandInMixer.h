#pragma once

#include <mutex>
#include <string>

// The machine's speaker and microphone volumes, 0 to 100. They belong to the
// machine, not to one run of the client: a volume set stays set after the
// client (and this library with it) starts again, as the system mixer keeps
// it. They live in a small file of the user's configuration folder.
class StandInMixer
{
public:
    enum Channel
    {
        Speaker,
        Microphone,
    };

    StandInMixer();

    int volume(Channel channel);
    // Bounded to 0..100; returns the volume kept.
    int setVolume(Channel channel, int volume);

    // Where the volumes are kept: $XDG_CONFIG_HOME (or ~/.config)/mivolane-standin/mixer;
    // empty without either.
    static std::string filePath();

private:
    void _load();
    void _save() const;

    std::mutex m_mutex;
    bool m_loaded = false;
    // A machine's volumes before anyone set them.
    int m_volumes[2] = {80, 80};
};
