#pragma once

#include <QString>
#include <QVector>

namespace KorvSDK {
struct ZkStatistics;
}

// The call's statistics record copied out of the SDK's, texts included:
// nothing in it points into SDK memory, so it outlives the SDK's next record.
struct ZkCallStatistics
{
    struct Channel
    {
        QString codec;
        QString name;
        int bitRate = 0;
        // Video channels only.
        int frameRate = 0;
        QString resolution;
    };

    struct Session
    {
        QVector<Channel> audioReceive;
        QVector<Channel> audioSend;
        QVector<Channel> videoReceive;
        QVector<Channel> videoSend;

        bool isEmpty() const
        {
            return audioReceive.isEmpty() && audioSend.isEmpty() && videoReceive.isEmpty() && videoSend.isEmpty();
        }
    };

    // False when the SDK gave no record; everything else is then empty or 0.
    bool valid = false;
    Session people;
    Session content;
    int roundTripDelay = 0;
    int receiveBandwidth = 0;
    int receiveJitter = 0;
    int receiveLoss = 0;
    int sendBandwidth = 0;
    int sendJitter = 0;
    int sendLoss = 0;
    QString encryption;

    // Codec, resolution and encryption texts are Latin-1, names UTF-8; a null
    // text reads as empty and a negative count as no channel.
    static ZkCallStatistics copyOf(const KorvSDK::ZkStatistics* record);
};
