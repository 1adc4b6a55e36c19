/*
 * Turns the SDK's statistics record into Qt values in layers. copyOf fills the call-wide numbers
 * and calls sessionOf once for people and once for content, and sessionOf converts four channel
 * arrays each time. The strings are built from the SDK's char pointers, so their characters are
 * duplicated on the way. Nothing is kept between calls.
 */
#include "sdk/ZkCallStatistics.h"

#include "sdk/KorvSdkRecords.h"

namespace {

QString latin1(const char* text)
{
    return text ? QString::fromLatin1(text) : QString();
}

QString utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QVector<ZkCallStatistics::Channel> audioChannels(const KorvSDK::ZkArray<KorvSDK::ZkAudioChannelStatistics>& array)
{
    QVector<ZkCallStatistics::Channel> channels;
    // Tested before reserve and the loop, so a null array or a count of 0 or -1 gives an empty
    // list.
    if (!array.data || array.count <= 0)
        return channels;
    channels.reserve(array.count);
    for (const KorvSDK::ZkAudioChannelStatistics& entry : array) {
        ZkCallStatistics::Channel channel;
        channel.codec = latin1(entry.codec);
        channel.name = utf8(entry.name);
        channel.bitRate = entry.bitRate;
        channels.append(channel);
    }
    return channels;
}

// Unlike the audio version, this also fills frameRate and resolution, which audio channels leave
// at 0 and empty.
QVector<ZkCallStatistics::Channel> videoChannels(const KorvSDK::ZkArray<KorvSDK::ZkVideoChannelStatistics>& array)
{
    QVector<ZkCallStatistics::Channel> channels;
    if (!array.data || array.count <= 0)
        return channels;
    channels.reserve(array.count);
    for (const KorvSDK::ZkVideoChannelStatistics& entry : array) {
        ZkCallStatistics::Channel channel;
        channel.codec = latin1(entry.codec);
        channel.name = utf8(entry.name);
        channel.bitRate = entry.bitRate;
        channel.frameRate = entry.frameRate;
        channel.resolution = latin1(entry.resolution);
        channels.append(channel);
    }
    return channels;
}

ZkCallStatistics::Session sessionOf(const KorvSDK::ZkAVSessionStatistics& record)
{
    ZkCallStatistics::Session session;
    session.audioReceive = audioChannels(record.audioReceive);
    session.audioSend = audioChannels(record.audioSend);
    session.videoReceive = videoChannels(record.videoReceive);
    session.videoSend = videoChannels(record.videoSend);
    return session;
}

} // namespace

ZkCallStatistics ZkCallStatistics::copyOf(const KorvSDK::ZkStatistics* record)
{
    ZkCallStatistics copy;
    if (!record)
        return copy;
    // Set only past the null check, so a record full of zeros can be told from no record at all.
    copy.valid = true;
    copy.people = sessionOf(record->people);
    copy.content = sessionOf(record->content);
    copy.roundTripDelay = record->roundTripDelay;
    copy.receiveBandwidth = record->receiveBandwidth;
    copy.receiveJitter = record->receiveJitter;
    copy.receiveLoss = record->receiveLoss;
    copy.sendBandwidth = record->sendBandwidth;
    copy.sendJitter = record->sendJitter;
    copy.sendLoss = record->sendLoss;
    copy.encryption = latin1(record->encryption);
    return copy;
}
