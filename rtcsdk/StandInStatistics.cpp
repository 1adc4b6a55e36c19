/*
 * Turns the state of a meeting into the statistics record handed to the client.
 * StandInMeeting::statisticsView copies what is needed while it holds the meeting's mutex, and
 * build then works on that copy alone, without a lock. Rates, delays and losses are fixed figures,
 * so what varies is which channels exist and the names, sizes and encryption text in them.
 */
#include "StandInStatistics.h"

#include "StandInMeeting.h"

#include <QByteArray>

using namespace KorvSDK;

namespace {

constexpr const char* kAudioCodec = "OPUS";
constexpr const char* kVideoCodec = "H.264";

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

// Takes a copy first, so a temporary such as the result of sizeText can be passed in. Moving a
// string can move its characters when it is short, so the container must never relocate its
// elements.
const char* StandInStatistics::_text(const std::string& text)
{
    m_texts.push_back(text);
    return m_texts.back().c_str();
}

ZkStatistics* StandInStatistics::build(const View& view)
{
    // The record is reset before the texts are cleared, so it never holds pointers to freed
    // strings.
    m_record = ZkStatistics();
    m_texts.clear();
    m_record.encryption = _text(view.encryption);
    if (!view.connected)
        return &m_record;

    m_record.roundTripDelay = 38;
    m_record.receiveBandwidth = 8000;
    m_record.receiveJitter = 3;
    m_record.receiveLoss = 0;
    m_record.sendBandwidth = 4000;
    m_record.sendJitter = 2;
    m_record.sendLoss = 1;

    // The arrays are sized when they are created, so people are sorted into these lists first. The
    // pointers lead into view.present, which does not change during the call.
    std::vector<const View::Person*> speaking;
    std::vector<const View::Person*> showing;
    for (const View::Person& person : view.present) {
        if (person.micOn)
            speaking.push_back(&person);
        if (person.cameraOn)
            showing.push_back(&person);
    }

    ZkAVSessionStatistics& people = m_record.people;
    people.audioReceive = ZkArray<ZkAudioChannelStatistics>(int(speaking.size()));
    // The last figure rises with the index: three speakers get 40, 41 and 42.
    for (size_t i = 0; i < speaking.size(); ++i)
        people.audioReceive[int(i)] = {_text(kAudioCodec), _text(speaking[i]->name), 40 + int(i)};
    if (!view.micMuted) {
        people.audioSend = ZkArray<ZkAudioChannelStatistics>(1);
        people.audioSend[0] = {_text(kAudioCodec), _text(view.ownName), 48};
    }
    people.videoReceive = ZkArray<ZkVideoChannelStatistics>(int(showing.size()));
    for (size_t i = 0; i < showing.size(); ++i) {
        // Received video channels name their participant in Base64, as the service does.
        const std::string name = QByteArray::fromStdString(showing[i]->name).toBase64().toStdString();
        people.videoReceive[int(i)] = {_text(kVideoCodec), _text(name), 600 + 10 * int(i), 25,
                                       _text(sizeText(showing[i]->width, showing[i]->height))};
    }
    if (view.cameraRunning && !view.videoMuted) {
        people.videoSend = ZkArray<ZkVideoChannelStatistics>(1);
        people.videoSend[0] = {_text(kVideoCodec), _text(view.ownName), 1200, 25, _text("1280x720")};
    }

    ZkAVSessionStatistics& content = m_record.content;
    if (view.sharing) {
        content.videoSend = ZkArray<ZkVideoChannelStatistics>(1);
        content.videoSend[0] = {_text(kVideoCodec), _text(view.ownName), 1500, 15, _text("1920x1080")};
    }
    // Independent of the user's own sharing above: both directions can be filled in one record.
    if (view.contentReceived) {
        content.audioReceive = ZkArray<ZkAudioChannelStatistics>(1);
        content.audioReceive[0] = {_text(kAudioCodec), _text(view.contentOwner), 32};
        content.videoReceive = ZkArray<ZkVideoChannelStatistics>(1);
        content.videoReceive[0] = {_text(kVideoCodec), _text(view.contentOwner), 1100, 15,
                                   _text(sizeText(view.contentWidth, view.contentHeight))};
    }
    return &m_record;
}

StandInStatistics::View StandInMeeting::statisticsView() const
{
    StandInStatistics::View view;
    std::lock_guard<std::mutex> lock(m_mutex);
    const State& state = m_state;
    // The local name wins; the other one serves only while it is empty.
    view.ownName = state.localName.empty() ? state.ownName : state.localName;
    view.cameraRunning = state.cameraRunning;
    view.videoMuted = state.videoMuted;
    view.micMuted = state.micMuted;
    view.sharing = state.sharing;
    // Without a connected meeting the view keeps connected false, and build stops after the
    // encryption text.
    if (state.phase != Phase::Connected || !state.meeting)
        return view;
    const StandInMeetingPlan::Meeting& meeting = *state.meeting;
    view.connected = true;
    view.encryption = meeting.encryption;
    // Both lists share one index, and the shorter one ends the loop: with five participants and
    // three flags, only the first three are looked at.
    for (size_t i = 0; i < meeting.participants.size() && i < state.present.size(); ++i) {
        if (!state.present[i])
            continue;
        const StandInMeetingPlan::Participant& participant = meeting.participants[i];
        view.present.push_back({participant.displayName, participant.cameraOn, participant.micOn, participant.width,
                                participant.height});
        // Content counts as received only when its owner is among those present.
        if (state.contentShown && participant.callUri == meeting.content.callUri) {
            view.contentReceived = true;
            view.contentOwner = participant.displayName;
            view.contentWidth = meeting.content.width;
            view.contentHeight = meeting.content.height;
        }
    }
    return view;
}
