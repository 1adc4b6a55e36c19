// One participant of the annotation round trip: the adaptor with the stand-in
// SDK signs in, joins a meeting and drives a whiteboard or an annotation layer
// from commands on stdin ("board", "layer", "draw", "clean", "quit"); it
// prints what it sends and receives as JSON lines on stdout.

#include "annotation/Annotation.h"
#include "annotation/whiteboard.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// Compact JSON holds no line breaks, so one object is exactly one line. The flush matters because
// stdout into a pipe is buffered in blocks, and a waiting reader would see nothing.
void say(const QJsonObject& object)
{
    std::printf("%s\n", QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// Flattens the points into x, y pairs: (100,100), (200,150) becomes [100,100,200,150].
QJsonArray pointsOf(const QVector<QPoint>& points)
{
    QJsonArray array;
    for (const QPoint& point : points)
        array << point.x() << point.y();
    return array;
}

// Callers that report a line add the "event" key themselves.
QJsonObject lineOf(const ZkUI::UILine& line)
{
    return QJsonObject{{"lineId", line.lineId}, {"sourceId", line.sourceId}, {"width", line.width},
                       {"color", line.color},   {"type", line.type},         {"isEnd", line.isEnd},
                       {"points", pointsOf(line.points)}};
}

// Plays a left-button stroke: press on the first point, a move for each inner point, release on
// the last. Three points give one move, two give none. The list must not be empty. sendEvent()
// delivers at once, so the target has handled the whole stroke on return.
void drag(QWidget* target, const QPoint& offset, const QVector<QPoint>& points)
{
    QMouseEvent press(QEvent::MouseButtonPress, points.first() + offset, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    for (int i = 1; i + 1 < points.size(); ++i) {
        QMouseEvent move(QEvent::MouseMove, points.at(i) + offset, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    // The release lists no button as held, because the left one is already up by then.
    QMouseEvent release(QEvent::MouseButtonRelease, points.last() + offset, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Five counts the program's name and its four arguments.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: annotation_peer ACCOUNT PASSWORD MEETING WIDTHxHEIGHT\n");
        return 2;
    }
    // "1280x720" gives 1280 and 720. A missing or unreadable part becomes 0, since value() returns
    // an empty string and toInt() then fails.
    const QStringList size = args.at(4).split(QLatin1Char('x'));
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());

    // The library has to be named before init(), which fails when it cannot be loaded.
    KorvSdkAdaptor::setSdkLibraryForTesting(qEnvironmentVariable("ZK_BIN_DIR") + QStringLiteral("/librtcsdk.so"));
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (sdk->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()) != 0) {
        std::fprintf(stderr, "the stand-in did not load\n");
        return 3;
    }
    // QPointer turns null when its widget is deleted elsewhere, which lets the handlers below test
    // for it.
    QPointer<whiteboard> board;
    QPointer<Annotation> layer;
    QWidget tile;

    QObject::connect(sdk, &KorvSdkAdaptor::sigLoginResult, &app,
                     [&](KorvSDK::ZkLoginState state, int, const KorvSDK::ZkAccountInfo& account) {
                         // Other login states are ignored; only a signed-in account joins the
                         // meeting named by the third argument.
                         if (state != KorvSDK::ZkLoginStateLoggedIn)
                             return;
                         sdk->makeCall(args.at(3).toStdString(), std::string(), KorvSDK::ZkCallMode(0),
                                       account.displayName.c_str(), std::string(), std::string(), true, true);
                         // "joined" marks 1500 ms since the call was placed, not an answer from
                         // the SDK.
                         QTimer::singleShot(1500, &app, [] { say({{"event", "joined"}}); });
                     });
    QObject::connect(sdk, &KorvSdkAdaptor::sigWhiteboardStart, &app,
                     [](const QString& name) { say({{"event", "whiteboardStart"}, {"name", name}}); });
    QObject::connect(sdk, &KorvSdkAdaptor::sigWhiteboardStop, &app, [] { say({{"event", "whiteboardStop"}}); });
    QObject::connect(sdk, &KorvSdkAdaptor::sigWhiteboardClean, &app, [&] {
        // Qt runs slots in the order they were connected, so a board made later would handle this
        // signal after this handler. Counting 100 ms later gives it time to drop its lines; -1
        // means there is no board.
        QTimer::singleShot(100, &app, [&] {
            say({{"event", "whiteboardClean"},
                 {"remaining", board ? board->receivedLines().size() + board->localLines().size() : -1}});
        });
    });
    QObject::connect(sdk, &KorvSdkAdaptor::sigWhiteboardReceiveLine, &app, [&](const ZkUI::UILine& line) {
        QJsonObject object = lineOf(line);
        object.insert("event", "whiteboardLine");
        // Sampled as the line arrives; false when there is no board.
        object.insert("receiving", board && board->receiving());
        say(object);
    });
    QObject::connect(sdk, &KorvSdkAdaptor::sigAnnotationReceiveLine, &app, [](const ZkUI::UILine& line) {
        QJsonObject object = lineOf(line);
        object.insert("event", "annotationLine");
        say(object);
    });
    QObject::connect(sdk, &KorvSdkAdaptor::sigAnnotationClean, &app, [] { say({{"event", "annotationClean"}}); });
    QObject::connect(sdk, &KorvSdkAdaptor::sigAnnotationLineRecvFeedback, &app,
                     [](std::string id) { say({{"event", "annotationAck"}, {"lineId", QString::fromStdString(id)}}); });

    // Input is read from within the event loop, so windows, timers and SDK signals keep working
    // between commands.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        // One byte is kept back for the terminating zero.
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        // Zero is the end of input, a negative value an error. Both quit, so the peer ends when
        // its driver closes the pipe.
        if (got <= 0) {
            app.quit();
            return;
        }
        buffer[got] = 0;
        // One read can bring several commands: "start\nboard\n" runs both in order, and the empty
        // piece after the last line break is skipped.
        for (const QString& command : QString::fromUtf8(buffer).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (command == QLatin1String("start")) {
                sdk->startWhiteboard();
            } else if (command == QLatin1String("board")) {
                board = new whiteboard(QStringLiteral("round trip"));
                board->resize(windowSize);
                board->show();
                // The size is read 1500 ms after show(), when the window system has had time to
                // apply its own geometry.
                QTimer::singleShot(1500, &app, [&] {
                    say({{"event", "board"}, {"width", board->width()}, {"height", board->height()},
                         {"canvasTop", board->canvasOrigin().y()}});
                });
            } else if (command == QLatin1String("layer")) {
                tile.resize(windowSize);
                layer = new Annotation(nullptr, false, &tile, QPoint());
                layer->setContentGeometry(windowSize, windowSize);
                QString source = QStringLiteral("content@round-trip");
                layer->setVideoCellContentInfo(source, true, false);
                tile.show();
                say({{"event", "layer"}, {"width", layer->width()}, {"height", layer->height()}});
            } else if (command == QLatin1String("draw") && board) {
                // Pencil in blue, highlighter in red, then the eraser.
                const QPoint offset(board->contentsMargins().left(), board->canvasOrigin().y());
                // Tool and colour are set before each stroke, because the stroke is complete when
                // drag() returns.
                board->onSendAction(2);
                board->onSendColor(2);
                drag(board, offset, {QPoint(100, 100), QPoint(200, 150), QPoint(300, 100)});
                board->onSendAction(15);
                board->onSendColor(3);
                drag(board, offset, {QPoint(100, 300), QPoint(400, 300)});
                board->onSendAction(25);
                // At x = 120 and x = 280 the pencil line lies at y = 110, so the eraser's ends are
                // 10 pixels above it. The highlighter at y = 300 is 200 pixels away.
                drag(board, offset, {QPoint(120, 100), QPoint(280, 100)});
                say({{"event", "drawn"}, {"width", board->width()}, {"height", board->height()}});
            } else if (command == QLatin1String("draw") && layer) {
                // Reached only without a board: when both exist, "draw" goes to the board.
                drag(layer, QPoint(), {QPoint(50, 50), QPoint(100, 85), QPoint(150, 120)});
                say({{"event", "drawn"}, {"shown", layer->shownLines().size()}});
                // Counts again 1500 ms later, so that a driver can compare it with the count just
                // sent; -1 means the layer is gone.
                QTimer::singleShot(1500, &app, [&] {
                    say({{"event", "faded"}, {"shown", layer ? layer->shownLines().size() : -1}});
                });
            } else if (command == QLatin1String("clean")) {
                // The board goes first here too; without one, the annotation is cleaned.
                if (board)
                    sdk->cleanWhiteboard();
                else
                    sdk->cleanAnnotation();
            } else if (command == QLatin1String("stop")) {
                sdk->stopWhiteboard();
            } else if (command == QLatin1String("quit")) {
                app.quit();
            }
        }
    });

    // Logging in comes last, once all handlers are connected, so that no result can be missed.
    sdk->login(args.at(1).toStdString(), args.at(2).toStdString(), false);
    const int code = app.exec();
    // The board goes while the application and the SDK still exist, and before the call is
    // dropped. Deleting a null pointer is harmless if none was made.
    delete board;
    sdk->dropCall();
    return code;
}
