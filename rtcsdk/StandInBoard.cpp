/*
 * Carries whiteboard and annotation messages between the local client, a scenario's scripted
 * participant and the other processes of a meeting. Local actions go through _send(), which
 * applies the JSON message here and then hands it to the relay; relay messages enter at deliver()
 * and are only applied. _apply() keeps the whiteboard's state and posts the callbacks to the
 * worker thread. m_mutex guards that state and the call counter, and is released before the relay
 * is called, because the relay's threads come back for it.
 */
#include "StandInBoard.h"

#include "StandInBoardRelay.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QJsonArray>

namespace {

// The limit counts points of two integers each, so a message may hold up to 200000 values.
constexpr int kMaxPoints = 100000;

// Building a std::string from a null pointer is undefined, so null becomes an empty string.
std::string _text(const char* text)
{
    return text ? std::string(text) : std::string();
}

} // namespace

StandInBoard::StandInBoard(CallbackWorker& worker, Log log)
    : m_worker(worker)
    , m_log(std::move(log))
{
}

// Defined here because unique_ptr needs the complete StandInBoardRelay, which the header only
// forward-declares.
StandInBoard::~StandInBoard() = default;

// The pointer is kept, not owned; null is allowed, as each posted task tests it before use.
void StandInBoard::start(KorvSDK::IKorvSDKCallbacks* callbacks)
{
    m_callbacks = callbacks;
}

void StandInBoard::callPlaced(const std::string& number, const std::string& displayName, const QJsonObject& plan,
                              bool contentLive)
{
    // Ending the previous call first drops its relay and board, so a second callPlaced() needs no
    // callEnded() in between.
    callEnded();
    int call;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_selfName = displayName;
        // Delayed tasks carry this number and give up once m_call has moved on, which keeps an old
        // call's plan out of the next one.
        call = ++m_call;
    }
    // Built without m_mutex held: the relay's threads may call the deliver and snapshot functions
    // at once, and both take it.
    m_relay = std::make_unique<StandInBoardRelay>(
        number, [this](const QJsonObject& message) { deliver(message); },
        [this] {
            // The relay asks for this when a newcomer joins: a start, then one "board" message per
            // stroke, or nothing while the whiteboard is off.
            std::lock_guard<std::mutex> lock(m_mutex);
            std::vector<QJsonObject> messages;
            if (m_whiteboardOn) {
                messages.push_back(QJsonObject{{"op", "start"}, {"kind", "wb"}, {"name", QString::fromStdString(m_starter)}});
                for (const Stroke& stroke : m_whiteboard)
                    messages.push_back(_strokeMessage("board", stroke));
            }
            return messages;
        },
        m_log);
    if (!plan.isEmpty())
        _schedulePlan(plan, call);
    // Only a true switch is reported; false causes no callback.
    if (contentLive) {
        m_worker.postAfter(1500, [this, call] {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (call != m_call || !m_callbacks)
                    return;
            }
            KorvSDK::ZkConfProperty property;
            property.contentLive = true;
            m_callbacks->onConfPropertyChanged(property);
        });
    }
}

void StandInBoard::callEnded()
{
    // The relay's destructor joins threads that may be waiting for m_mutex in deliver(), so it
    // must run before the lock is taken.
    m_relay.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_call;
    m_whiteboardOn = false;
    m_whiteboard.clear();
}

void StandInBoard::startWhiteboard()
{
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A copy is taken so that the lock is gone before _send(), whose _apply() locks the same
        // non-recursive mutex.
        name = m_selfName;
    }
    _send(QJsonObject{{"op", "start"}, {"kind", "wb"}, {"name", QString::fromStdString(name)}});
}

void StandInBoard::stopWhiteboard()
{
    _send(QJsonObject{{"op", "stop"}, {"kind", "wb"}});
}

void StandInBoard::cleanWhiteboard()
{
    _send(QJsonObject{{"op", "clean"}, {"kind", "wb"}});
}

void StandInBoard::sendWhiteboardLine(const KorvSDK::ZkLine* line)
{
    if (!line)
        return;
    // A request-all is answered to this client alone, from a copy of the stored strokes, and
    // nothing goes to the relay.
    if (line->requestAll) {
        std::vector<Stroke> board;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            board = m_whiteboard;
        }
        m_log("rtcsdk: whiteboard request-all answered with " + std::to_string(board.size()) + " strokes");
        for (const Stroke& stroke : board)
            _emitStroke(true, stroke);
        return;
    }
    Stroke stroke;
    stroke.width = line->width;
    stroke.color = _text(line->colour);
    stroke.lineId = _text(line->lineId);
    stroke.sourceId = _text(line->sourceId);
    stroke.isEnd = line->isEnd;
    // Without a point array the count is 0; 150000 points are cut to 100000.
    const int count = line->points ? std::min(line->pointCount, kMaxPoints) : 0;
    for (int i = 0; i < count; ++i) {
        stroke.points.push_back(line->points[i].x);
        stroke.points.push_back(line->points[i].y);
    }
    m_log("rtcsdk: whiteboard line " + stroke.lineId + " width=" + std::to_string(stroke.width) +
          " color=" + stroke.color + " points=" + std::to_string(count));
    _send(_strokeMessage("wb", stroke));
}

void StandInBoard::startAnnotation()
{
    // Only the sharer starts annotation on its own content: the name is ours.
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        name = m_selfName;
    }
    _send(QJsonObject{{"op", "start"}, {"kind", "an"}, {"name", QString::fromStdString(name)}});
}

void StandInBoard::stopAnnotation()
{
    _send(QJsonObject{{"op", "stop"}, {"kind", "an"}});
}

void StandInBoard::cleanAnnotation()
{
    _send(QJsonObject{{"op", "clean"}, {"kind", "an"}});
}

void StandInBoard::sendAnnotationLine(const KorvSDK::ZkLine* line)
{
    // Annotation strokes are not stored, so there is nothing to answer a request-all from.
    if (!line || line->requestAll)
        return;
    Stroke stroke;
    stroke.width = line->width;
    stroke.color = _text(line->colour);
    stroke.lineId = _text(line->lineId);
    stroke.sourceId = _text(line->sourceId);
    stroke.isEnd = line->isEnd;
    const int count = line->points ? std::min(line->pointCount, kMaxPoints) : 0;
    for (int i = 0; i < count; ++i) {
        stroke.points.push_back(line->points[i].x);
        stroke.points.push_back(line->points[i].y);
    }
    m_log("rtcsdk: annotation line " + stroke.lineId + " source=" + stroke.sourceId + " width=" +
          std::to_string(stroke.width) + " color=" + stroke.color + " points=" + std::to_string(count));
    _send(_strokeMessage("an", stroke));
    // The task owns a copy of the id, since the caller's line need not outlive this call.
    const std::string id = stroke.lineId;
    m_worker.post([this, id] {
        if (m_callbacks)
            m_callbacks->onAnnotationLineRecvFeedback(id.c_str());
    });
}

// The relay calls this on its reading thread; passing false makes _apply() show a stroke to this
// client.
void StandInBoard::deliver(const QJsonObject& message)
{
    _apply(message, false);
}

// Points travel as one flat list: (10,20) and (30,40) become [10,20,30,40].
QJsonObject StandInBoard::_strokeMessage(const char* kind, const Stroke& stroke)
{
    QJsonArray points;
    for (int value : stroke.points)
        points.append(value);
    return QJsonObject{{"op", "line"},
                       {"kind", QLatin1String(kind)},
                       {"width", stroke.width},
                       {"color", QString::fromStdString(stroke.color)},
                       {"lineId", QString::fromStdString(stroke.lineId)},
                       {"sourceId", QString::fromStdString(stroke.sourceId)},
                       {"isEnd", stroke.isEnd},
                       {"points", points}};
}

bool StandInBoard::_strokeOf(const QJsonObject& message, Stroke& stroke)
{
    const QJsonArray points = message.value("points").toArray();
    // An odd number of values cannot form pairs, so the whole stroke is refused, as is one over
    // the limit.
    if (points.size() > 2 * kMaxPoints || points.size() % 2 != 0)
        return false;
    stroke.width = message.value("width").toInt();
    stroke.color = message.value("color").toString().left(64).toStdString();
    stroke.lineId = message.value("lineId").toString().left(64).toStdString();
    stroke.sourceId = message.value("sourceId").toString().left(256).toStdString();
    stroke.isEnd = message.value("isEnd").toBool();
    for (const QJsonValue& value : points)
        stroke.points.push_back(value.toInt());
    return true;
}

void StandInBoard::_send(const QJsonObject& message)
{
    _apply(message, true);
    if (m_relay)
        m_relay->send(message);
}

// Start, stop and clean reach everybody, the sender too; strokes only the
// others. "board" strokes are the hub's board handed to a newcomer: kept, not shown.
void StandInBoard::_apply(const QJsonObject& message, bool fromSelf)
{
    const QString op = message.value("op").toString();
    const QString kind = message.value("kind").toString();
    // Any kind other than these two is handled as annotation, which keeps no state here.
    const bool whiteboard = kind == QLatin1String("wb") || kind == QLatin1String("board");
    if (op == QLatin1String("line")) {
        Stroke stroke;
        if (!_strokeOf(message, stroke))
            return;
        if (whiteboard) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_whiteboard.push_back(stroke);
        }
        if (!fromSelf && kind != QLatin1String("board"))
            _emitStroke(whiteboard, stroke);
        return;
    }
    if (op == QLatin1String("start")) {
        const std::string name = message.value("name").toString().left(256).toStdString();
        if (whiteboard) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The starter is remembered for newcomers; strokes already stored stay.
            m_whiteboardOn = true;
            m_starter = name;
        }
        m_log(std::string("rtcsdk: ") + (whiteboard ? "whiteboard" : "annotation") + " started by " + name);
        m_worker.post([this, whiteboard, name] {
            if (!m_callbacks)
                return;
            if (whiteboard)
                m_callbacks->onWhiteboardStart(name.c_str());
            else
                m_callbacks->onAnnotationStart();
        });
    } else if (op == QLatin1String("stop") || op == QLatin1String("clean")) {
        // Both empty the board, but after a clean it stays on, so newcomers still get a start
        // message.
        const bool stop = op == QLatin1String("stop");
        if (whiteboard) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_whiteboard.clear();
            if (stop)
                m_whiteboardOn = false;
        }
        m_log(std::string("rtcsdk: ") + (whiteboard ? "whiteboard " : "annotation ") + (stop ? "stopped" : "cleaned"));
        m_worker.post([this, whiteboard, stop] {
            if (!m_callbacks)
                return;
            if (whiteboard && stop)
                m_callbacks->onWhiteboardStop();
            else if (whiteboard)
                m_callbacks->onWhiteboardClean();
            else if (stop)
                m_callbacks->onAnnotationStop();
            else
                m_callbacks->onAnnotationClean();
        });
    }
}

void StandInBoard::_emitStroke(bool whiteboard, const Stroke& stroke)
{
    // The stroke is captured by value, since the task runs later on the worker thread.
    m_worker.post([this, whiteboard, stroke] {
        if (!m_callbacks)
            return;
        std::vector<KorvSDK::ZkPoint> points;
        for (size_t i = 0; i + 1 < stroke.points.size(); i += 2)
            points.push_back(KorvSDK::ZkPoint{stroke.points[i], stroke.points[i + 1]});
        KorvSDK::IZkPaintLineParam line;
        line.width = stroke.width;
        line.colour = KorvSDK::ZkString(stroke.color.c_str());
        line.lineId = KorvSDK::ZkString(stroke.lineId.c_str());
        line.sourceId = KorvSDK::ZkString(stroke.sourceId.c_str());
        // The line takes the vector's address, so points has to live until the callback returns.
        line.points = points.empty() ? nullptr : points.data();
        line.pointCount = static_cast<int>(points.size());
        line.isEnd = stroke.isEnd;
        if (whiteboard)
            m_callbacks->onWhiteboardReceiveLine(line);
        else
            m_callbacks->onAnnotationReceiveLine(line);
    });
}

// The scenario's participant starts the board at atMs and draws one stroke
// every strokeEveryMs; nothing of it goes to other processes.
void StandInBoard::_schedulePlan(const QJsonObject& plan, int call)
{
    const int atMs = plan.value("atMs").toInt(3000);
    // Intervals under 50 ms are raised to 50.
    const int every = qMax(50, plan.value("strokeEveryMs").toInt(400));
    const QString starter = plan.value("starter").toString();
    m_worker.postAfter(atMs, [this, call, starter] {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (call != m_call)
                return;
        }
        _apply(QJsonObject{{"op", "start"}, {"kind", "wb"}, {"name", starter}}, true);
    });
    const QJsonArray strokes = plan.value("strokes").toArray();
    // With the default timing the strokes fall due at 4500, 4900 and 5300 ms: 3000 + 1500 + i *
    // 400.
    for (int i = 0; i < strokes.size(); ++i) {
        QJsonObject message = strokes.at(i).toObject();
        message.insert("op", "line");
        message.insert("kind", "wb");
        message.insert("isEnd", true);
        // The number is padded to 28 digits, giving ids of 32 characters: "plan", 27 zeros and 3
        // for stroke 3.
        message.insert("lineId", QStringLiteral("plan%1").arg(i, 28, 10, QLatin1Char('0')));
        // The board opens for a second before it asks for what is drawn.
        m_worker.postAfter(atMs + 1500 + i * every, [this, call, message] {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (call != m_call)
                    return;
            }
            // False makes the client receive the stroke as if another participant had drawn it.
            _apply(message, false);
        });
    }
}
