#pragma once

#include "sdk/KorvSdkRecords.h"

#include <list>
#include <string>
#include <vector>

// The call's statistics record the stand-in hands out: people channels for
// the user and every present participant, content channels while content is
// shared either way. The record and its texts belong to this object and stay
// valid until the next build.
class StandInStatistics
{
public:
    // What the record is made of, read from the meeting at one moment.
    struct View
    {
        struct Person
        {
            std::string name;
            bool cameraOn = true;
            bool micOn = true;
            int width = 640;
            int height = 360;
        };

        bool connected = false;
        std::string encryption;
        std::string ownName;
        bool cameraRunning = false;
        bool videoMuted = false;
        bool micMuted = false;
        std::vector<Person> present;
        // The user's own content stream runs.
        bool sharing = false;
        // A participant's content is received (its name, its size).
        bool contentReceived = false;
        std::string contentOwner;
        int contentWidth = 0;
        int contentHeight = 0;
    };

    KorvSDK::ZkStatistics* build(const View& view);

private:
    const char* _text(const std::string& text);

    KorvSDK::ZkStatistics m_record;
    // The texts the record points to; a list keeps them in place.
    std::list<std::string> m_texts;
};
