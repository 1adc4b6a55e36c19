#pragma once

#include "sdk/KorvSdkRecords.h"

// Where the cloud meeting-room record keeps each setting the meeting-room and
// recording pages show, by the configuration key the service writes it under.
// One table for the client and the stand-in service, so both read the record
// alike. Each accessor works on a const or a mutable record.
namespace ZkMeetingRoomFields {
template <typename R> auto& roomId(R& r)
{
    return r.text2;
}
template <typename R> auto& hrRecord(R& r)
{
    return r.flag1;
}
template <typename R> auto& onlyMainImage(R& r)
{
    return r.value2;
}
template <typename R> auto& addDeviceName(R& r)
{
    return r.flags2[0];
}
template <typename R> auto& allowCallScope(R& r)
{
    return r.value3;
}
template <typename R> auto& multipleRecord(R& r)
{
    return r.value4;
}
template <typename R> auto& separateRecordAudio(R& r)
{
    return r.flags5[0];
}
template <typename R> auto& allowSeparateRecord(R& r)
{
    return r.flags5[1];
}
template <typename R> auto& forceRecord(R& r)
{
    return r.flags5[2];
}
template <typename R> auto& inoutReminder(R& r)
{
    return r.flags5[3];
}
template <typename R> auto& watermark(R& r)
{
    return r.value6;
}
template <typename R> auto& mediaEncrypt(R& r)
{
    return r.text4;
}
template <typename R> auto& translate(R& r)
{
    return r.flags6[0];
}
template <typename R> auto& displayConfNo(R& r)
{
    return r.flags6[1];
}
template <typename R> auto& enableWaitingRoom(R& r)
{
    return r.flags6[2];
}
template <typename R> auto& allowEnterBeforePresenter(R& r)
{
    return r.flags6[3];
}
template <typename R> auto& enableContentLive(R& r)
{
    return r.flags6[4];
}
template <typename R> auto& enableContentLiveOnHold(R& r)
{
    return r.flags6[5];
}
template <typename R> auto& forceVideoOn(R& r)
{
    return r.flags7[0];
}
template <typename R> auto& onlyScheduledCall(R& r)
{
    return r.flags7[1];
}
template <typename R> auto& subtitle(R& r)
{
    return r.flags8[0];
}
template <typename R> auto& transcription(R& r)
{
    return r.flags8[1];
}
// Whether the room offers simultaneous interpretation at all.
template <typename R> auto& interpretationOffered(R& r)
{
    return r.flags9[0];
}
// Whether the room offers each recording option at all.
template <typename R> auto& multipleRecordOffered(R& r)
{
    return r.flags9[1];
}
template <typename R> auto& separateRecordAudioOffered(R& r)
{
    return r.flags9[2];
}
template <typename R> auto& allowSeparateRecordOffered(R& r)
{
    return r.flags9[3];
}
template <typename R> auto& forceRecordOffered(R& r)
{
    return r.flags9[4];
}
template <typename R> auto& transcriptionOffered(R& r)
{
    return r.flags9[5];
}
} // namespace ZkMeetingRoomFields
