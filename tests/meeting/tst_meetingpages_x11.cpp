#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QtTest>

// What a user sees of the meeting window on the real client and the stand-in:
// the gallery's pages of 90020 with their buttons, the toolbar that comes
// back when the pointer moves over the video, the maximise button after full
// screen, the reason a wrong number ends with, and the user's own room.
class TestMeetingPagesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void galleryPagesToolbarAndFullScreen();
    void restoredWhileSharingOffersNoPages();
    void wrongNumberSaysWhy();
    void cameraRequiredAsksOverTheWindow();
    void ownRoomConnects();
    void invitationInAMeetingStandsOverIt();
    void incomingCallPageOffersBothAnswers();

private:
    // Signs in and calls `number`; returns the meeting window.
    QString _call(const ClientProcess& client, const QString& number, QString& homeWindow);
};

namespace {
const QString kPagesAppTitle = QStringLiteral("视频会议插件");

// The camera colour of Guest `guest` of 90020: one of its own for each, so
// that the screen tells the tiles apart.
QColor guestColour(int guest)
{
    return QColor::fromHsv((guest - 1) * 360 / 19, 255, 200);
}

// As on the test desktop, where the client scales its windows; every guest
// of 90020 in a colour of their own.
StartedClient::Options scaled()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    options.scenarioBase = StartedClient::scenarioWithMeeting(QStringLiteral("90020"), [](QJsonObject& meeting) {
        QJsonArray people = meeting.value(QStringLiteral("participants")).toArray();
        for (int i = 0; i < people.size(); ++i) {
            QJsonObject person = people.at(i).toObject();
            person.insert(QStringLiteral("colour"), guestColour(i + 1).name());
            people.replace(i, person);
        }
        meeting.insert(QStringLiteral("participants"), people);
    });
    return options;
}

// The meeting window's client area on screen and its scale (the form is 960 px wide).
struct Frame
{
    QRect area;
    double scale = 1.0;

    int x(double logical) const { return area.x() + qRound(logical * scale); }
    int y(double logical) const { return area.y() + qRound(logical * scale); }
    // A rectangle given in the form's logical pixels, on screen.
    QRect rect(double left, double top, double width, double height) const
    {
        return QRect(x(left), y(top), qRound(width * scale), qRound(height * scale));
    }
    // The video holder: below the 32 px title bar, above the 56 px toolbar band.
    QRect video() const { return QRect(area.x(), y(32), area.width(), area.height() - qRound(88 * scale)); }
    // The 16:9 rectangle the tiles share, centred in the video holder.
    QRect tiles() const
    {
        const QRect holder = video();
        const QSize fitted = QSize(16, 9).scaled(holder.size(), Qt::KeepAspectRatio);
        return QRect(holder.x() + (holder.width() - fitted.width()) / 2,
                     holder.y() + (holder.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    }
};

Frame frameOf(const QString& window)
{
    Frame frame;
    frame.area = ZkX11::geometry(window);
    frame.scale = frame.area.width() / 960.0;
    return frame;
}

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Share of the picture's pixels that are near black, near white, or near `colour`.
double share(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return image.isNull() ? 0.0 : double(hits) / (image.width() * image.height());
}

bool dark(const QColor& c)
{
    return qMax(c.red(), qMax(c.green(), c.blue())) < 72;
}

bool bright(const QColor& c)
{
    return qMin(c.red(), qMin(c.green(), c.blue())) > 170;
}

// A page button as drawn: a dark key whose rim stays dark over any video,
// with a white picture (and text) inside.
void verifyKey(const QRect& key, const QString& name)
{
    const QImage image = grab(key);
    const QImage rim = image.copy(QRect(2, 2, image.width() - 4, 3));
    QVERIFY2(share(rim, dark) > 0.9, qPrintable(name + QStringLiteral(": the key is not dark")));
    QVERIFY2(share(image, bright) > 0.01, qPrintable(name + QStringLiteral(": nothing white on the key")));
    QVERIFY2(share(image, bright) < 0.4, qPrintable(name + QStringLiteral(": the key is a white block")));
}

QString guestName(int guest)
{
    return QStringLiteral("Guest %1").arg(guest, 2, 10, QLatin1Char('0'));
}

QStringList guests(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << guestName(i);
    return list;
}

const QString kMe = QStringLiteral("me");

// How many pixels of `area` (every third one each way) show each colour: the
// user's avatar ring first (the user's camera stays off in these calls),
// then Guests 01-19 as a video display shows their colours.
QVector<int> colourCounts(const QImage& image, const QRect& area)
{
    static const QVector<QRgb> palette = [] {
        QVector<QRgb> colours{qRgb(56, 118, 255)};
        for (int guest = 1; guest <= 19; ++guest)
            colours << ZkX11::shownThroughI420(guestColour(guest)).rgb();
        return colours;
    }();
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 12 && qAbs(qGreen(a) - qGreen(b)) <= 12 && qAbs(qBlue(a) - qBlue(b)) <= 12;
    };
    QVector<int> counts(palette.size(), 0);
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 3) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); x += 3) {
            for (int who = 0; who < palette.size(); ++who) {
                if (near(line[x], palette.at(who))) {
                    ++counts[who];
                    break;
                }
            }
        }
    }
    return counts;
}

// Who the middle of `place` shows: "me" for the user's avatar, a guest's
// name for a picture mostly in their colour, an empty text for anything else.
QString shownAt(const QImage& image, const QRect& place)
{
    const QRect middle = place.adjusted(place.width() / 4, place.height() / 4, -place.width() / 4, -place.height() / 4);
    const QVector<int> counts = colourCounts(image, middle);
    // A ring some 40 px across or more.
    if (counts.at(0) * 9 >= 400)
        return kMe;
    const int samples = ((middle.width() + 2) / 3) * ((middle.height() + 2) / 3);
    for (int guest = 1; guest < counts.size(); ++guest) {
        if (counts.at(guest) * 10 > samples * 3)
            return guestName(guest);
    }
    return QString();
}

// The tiles' rectangle on screen, in a format read line by line.
QImage grabTiles(const Frame& frame)
{
    return grab(frame.tiles()).convertToFormat(QImage::Format_RGB32);
}

// A place given as fractions of the tiles' 16:9 rectangle.
QRect placeOf(const QRect& tiles, const QRectF& fractions)
{
    return QRect(tiles.x() + qRound(fractions.x() * tiles.width()), tiles.y() + qRound(fractions.y() * tiles.height()),
                 qRound(fractions.width() * tiles.width()), qRound(fractions.height() * tiles.height()));
}

// Who the screen shows at each place, in order.
QStringList shownIn(const Frame& frame, const QList<QRectF>& places)
{
    const QImage image = grabTiles(frame);
    QStringList shown;
    for (const QRectF& place : places)
        shown << shownAt(image, placeOf(image.rect(), place));
    return shown;
}

// The guests whose colour shows anywhere among the tiles.
QStringList guestsOnScreen(const Frame& frame)
{
    const QImage image = grabTiles(frame);
    const QVector<int> counts = colourCounts(image, image.rect());
    QStringList shown;
    for (int guest = 1; guest < counts.size(); ++guest) {
        if (counts.at(guest) * 9 > 200)
            shown << guestName(guest);
    }
    return shown;
}

// The speaker view: one large tile over a row of seven.
QList<QRectF> speakerView()
{
    QList<QRectF> places{QRectF(0.0, 0.0, 1.0, 0.8)};
    for (int i = 0; i < 7; ++i)
        places << QRectF(i / 7.0, 0.8, 1 / 7.0, 0.2);
    return places;
}

// A gallery page of `count` tiles in a grid of `columns` by `rows`.
QList<QRectF> grid(int columns, int rows, int count)
{
    QList<QRectF> places;
    for (int i = 0; i < count; ++i)
        places << QRectF(double(i % columns) / columns, double(i / columns) / rows, 1.0 / columns, 1.0 / rows);
    return places;
}

void click(const QString& window, const Frame& frame, double x, double y)
{
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x(x)), QString::number(frame.y(y))}));
    QTest::qWait(400);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    Q_UNUSED(window)
}

// The toolbar band holds the buttons' white pictures and titles while the bar
// shows. Its left end stays out: the new-message bubble rises over it there.
bool toolbarShown(const Frame& frame)
{
    const QRect band(frame.x(240), frame.area.bottom() - qRound(50 * frame.scale), frame.area.right() - frame.x(240),
                     qRound(44 * frame.scale));
    return share(grab(band), bright) > 0.003;
}
} // namespace

void TestMeetingPagesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestMeetingPagesX11::_call(const ClientProcess& client, const QString& number, QString& homeWindow)
{
    homeWindow = ZkX11::signInDemo(client, kPagesAppTitle);
    if (homeWindow.isEmpty())
        return QString();
    return ZkX11::callFromHome(client, homeWindow, kPagesAppTitle, number);
}

void TestMeetingPagesX11::galleryPagesToolbarAndFullScreen()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90020"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90020")), 20000);
    QVERIFY(ZkX11::activate(meeting));
    const Frame frame = frameOf(meeting);
    const QRect video = frame.video();
    const double videoHeight = video.height() / frame.scale;
    // The call begins in the speaker view: Guest 01 large, the user and Guests 02-07 below.
    const QStringList speakers = QStringList{guestName(1), kMe} + guests(2, 7);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, speakerView()), speakers, 15000);
    QCOMPARE(guestsOnScreen(frame), guests(1, 7));

    // The toolbar shows once the call is up, hides while the pointer rests,
    // and comes back as soon as the pointer moves anywhere over the video.
    QTRY_VERIFY_WITH_TIMEOUT(toolbarShown(frame), 10000);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(video.center().x()),
                            QString::number(video.top() + video.height() / 4)}));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarShown(frame), 20000);
    ZkX11::screenshot(QStringLiteral("meetingpages-toolbar-hidden.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(video.center().x() + 40),
                            QString::number(video.center().y())}));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarShown(frame), 3000);
    ZkX11::screenshot(QStringLiteral("meetingpages-toolbar-back.png"));

    // The speaker view offers the next page: a dark key at the right edge.
    const auto nextKey = [&frame, videoHeight](bool tall) {
        return frame.rect(960 - 52, 32 + videoHeight / 2 - (tall ? 34 : 24), 52, tall ? 68 : 48);
    };
    // The previous key stands alone in the middle, or above "回首页" when that shows.
    const auto previousKey = [&frame, videoHeight](bool withHome) {
        return frame.rect(0, 32 + videoHeight / 2 - (withHome ? 34 : 23), 52, 46);
    };
    const QRect homeKey = frame.rect(0, 32 + videoHeight / 2 + 14, 52, 20);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-speaker-view.png"));
    verifyKey(nextKey(false), QStringLiteral("next page in the speaker view"));

    // The layout button: the gallery's first page holds the user and Guests 01-15, "1/2".
    click(meeting, frame, 321, 600);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("max:3, page:2")), 10000);
    const QStringList firstPage = QStringList{kMe} + guests(1, 15);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, grid(4, 4, 16)), firstPage, 10000);
    QCOMPARE(guestsOnScreen(frame), guests(1, 15));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-gallery-1.png"));
    verifyKey(nextKey(true), QStringLiteral("next page on 1/2"));
    verifyKey(previousKey(false), QStringLiteral("previous page on 1/2"));

    // Next: Guests 16-19 on "2/2", with the previous page and the way home.
    click(meeting, frame, 960 - 26, 32 + videoHeight / 2);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("max:3, page:3")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, grid(2, 2, 4)), guests(16, 19), 10000);
    QCOMPARE(guestsOnScreen(frame), guests(16, 19));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-gallery-2.png"));
    verifyKey(previousKey(true), QStringLiteral("previous page on 2/2"));
    verifyKey(homeKey, QStringLiteral("回首页"));

    // Previous: "1/2" again, in the same order.
    click(meeting, frame, 26, 32 + videoHeight / 2 - 11);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("max:3, page:2")) >= 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, grid(4, 4, 16)), firstPage, 10000);
    QCOMPARE(guestsOnScreen(frame), guests(1, 15));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("meetingpages-gallery-1-again.png"));

    // Next, then home: back to the speaker view the call began with.
    click(meeting, frame, 960 - 26, 32 + videoHeight / 2);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, grid(2, 2, 4)), guests(16, 19), 10000);
    QTest::qWait(800);
    click(meeting, frame, 26, 32 + videoHeight / 2 + 24);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, speakerView()), speakers, 10000);
    QCOMPARE(guestsOnScreen(frame), guests(1, 7));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-home.png"));
    verifyKey(nextKey(false), QStringLiteral("next page after going home"));

    // Full screen and back with Escape: the maximise button looks as before.
    const QImage before = grab(frame.rect(887, 1, 32, 32));
    // The toolbar's full-screen key: the second of the left group.
    click(meeting, frame, 16 + 50 + 20 + 25, 600);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::geometry(meeting).width() >= 1900, 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingpages-full-screen.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(ZkX11::geometry(meeting).size(), frame.area.size(), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingpages-after-escape.png"));
    QCOMPARE(grab(frameOf(meeting).rect(887, 1, 32, 32)), before);
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::restoredWhileSharingOffersNoPages()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90020"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(meeting));
    const QStringList speakers = QStringList{guestName(1), kMe} + guests(2, 7);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frameOf(meeting), speakerView()), speakers, 20000);
    const double scale = frameOf(meeting).scale;
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting), 10000);
    QTest::qWait(1500);

    // The floating window's restore button brings the meeting window back over the share.
    QVERIFY(ZkX11::clickAt(ZkX11::inFloatingWindow(scale, 210, 156)));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting), 10000);
    QVERIFY(ZkX11::activate(meeting));
    const Frame frame = frameOf(meeting);
    // With people waiting on the next page the grid is full, four by two, and
    // every cell shows a participant's picture: none is left empty.
    const QStringList gallery = QStringList{kMe} + guests(1, 7);
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frame, grid(4, 2, 8)), gallery, 10000);
    QCOMPARE(guestsOnScreen(frame), guests(1, 7));
    ZkX11::screenshot(QStringLiteral("meetingpages-restored-while-sharing.png"));

    // While the share goes on no page is offered: the next key's place shows
    // no key, and a click there leaves the tiles as they are.
    const double videoHeight = frame.video().height() / frame.scale;
    // The window's light border at the right edge stays out of the picture.
    const QImage keyPlace = grab(frame.rect(960 - 52, 32 + videoHeight / 2 - 24, 48, 48));
    const QImage rim = keyPlace.copy(QRect(2, 2, keyPlace.width() - 4, 3));
    QVERIFY2(!(share(rim, dark) > 0.9 && share(keyPlace, bright) > 0.01 && share(keyPlace, bright) < 0.4),
             "a next page key is drawn while sharing");
    click(meeting, frame, 960 - 26, 32 + videoHeight / 2);
    QTest::qWait(1500);
    QCOMPARE(shownIn(frame, grid(4, 2, 8)), gallery);
    QCOMPARE(guestsOnScreen(frame), guests(1, 7));
    QVERIFY(!client.sdkLog().contains(QLatin1String("(layoutLog)page down")));
    QVERIFY(!client.sdkLog().contains(QLatin1String("content capture ended")));
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::wrongNumberSaysWhy()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("12345"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call failed, sdkError=1006")), 15000);
    // The reason shows in the middle of the window, white on black, until the window goes.
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingpages-wrong-number.png"));
    const Frame frame = frameOf(meeting);
    const QImage middle = grab(frame.rect(480 - 150, 314 - 40, 300, 80));
    // The page itself is dark blue-grey; the toast is black with white text.
    const auto black = [](const QColor& c) { return qMax(c.red(), qMax(c.green(), c.blue())) < 8; };
    QVERIFY2(share(middle, black) > 0.15, "no reason on screen");
    QVERIFY2(share(middle, bright) > 0.003, "no text in the reason");
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kPagesAppTitle).contains(homeWindow), 15000);
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::cameraRequiredAsksOverTheWindow()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90402"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    // The host requires the camera: a window of its own asks, centred over the meeting window.
    const QString alert = ZkX11::waitForOtherWindow(QStringLiteral("^提示$"), {meeting, homeWindow});
    QVERIFY2(!alert.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    QPoint offset;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (offset = ZkX11::geometry(alert).center() - ZkX11::geometry(meeting).center(),
         qAbs(offset.x()) <= 8 && qAbs(offset.y()) <= 8),
        qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())), 5000);
    ZkX11::screenshot(QStringLiteral("meetingpages-camera-required.png"));
    QVERIFY(ZkX11::geometry(meeting).contains(ZkX11::geometry(alert)));
    // The room's information came while calling, but the call never connected:
    // it is no call between two, and the title bar names nobody.
    QVERIFY(client.sdkLog().contains(QLatin1String("rtcsdk: getMeetingRoomInfoForInstant 90402")));
    QCOMPARE(ZkX11::titleTextWidth(meeting), 0);
    // The window stays until the user answers.
    QVERIFY(ZkX11::visibleWindows(kPagesAppTitle).contains(meeting));
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::ownRoomConnects()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90009"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90009")), 20000);
    // The user alone in the room, on their own tile.
    QVERIFY(ZkX11::activate(meeting));
    QTRY_COMPARE_WITH_TIMEOUT(shownIn(frameOf(meeting), {QRectF(0.0, 0.0, 1.0, 1.0)}), QStringList{kMe}, 15000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-own-room.png"));
    QVERIFY(ZkX11::visibleWindows(kPagesAppTitle).contains(meeting));
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::invitationInAMeetingStandsOverIt()
{
    StartedClient::Options options = scaled();
    // Alice calls once the user sits in 90001.
    options.scenario = {{"incomingCall", QJsonObject{{"afterLoginMs", 16000},
                                                     {"callerNumber", "200001@soft"},
                                                     {"callerName", "Alice Chen"},
                                                     {"meetingNumber", "90004"}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90001"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: incoming call from 200001@soft")),
                             30000);
    // A window of its own over the running meeting, centred on it.
    const QString dialog = ZkX11::waitForOtherWindow(QStringLiteral("^青禾畅联$"), {meeting, homeWindow});
    QVERIFY2(!dialog.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    const QRect frame = ZkX11::geometry(meeting);
    QPoint offset;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (offset = ZkX11::geometry(dialog).center() - frame.center(), qAbs(offset.x()) <= 8 && qAbs(offset.y()) <= 8),
        qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())), 5000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingpages-invitation.png"));
    // On the screen: the dialog's light body stands around the meeting window's centre.
    const QImage shown = ZkX11::grab(frame);
    // The middle third of its rows: the chat bubble stands lower.
    const QRect body =
        ZkX11::whiteBody(shown, QRect(0, shown.height() / 3, shown.width(), shown.height() / 3), 40);
    QVERIFY2(body.contains(shown.rect().center()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(body.x()).arg(body.y()).arg(body.width()).arg(body.height())));
    QVERIFY2(qAbs(body.center().x() - shown.rect().center().x()) <= 10,
             qPrintable(QString::number(body.center().x())));
    QVERIFY(ZkX11::visibleWindows(kPagesAppTitle).contains(meeting));
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::incomingCallPageOffersBothAnswers()
{
    StartedClient::Options options = scaled();
    options.scenario = {{"incomingCall", QJsonObject{{"afterLoginMs", 4000},
                                                     {"callerNumber", "200001@soft"},
                                                     {"callerName", "Alice Chen"},
                                                     {"meetingNumber", "90004"}}}};
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kPagesAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::waitForOtherWindow(kPagesAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-incoming.png"));
    // The window keeps its size whatever the caller's name, and the answer
    // buttons stand below the page's centre: accept left of it, refuse right.
    const QRect frame = ZkX11::geometry(meeting);
    QVERIFY2(qAbs(frame.width() - 1200) <= 2, qPrintable(QString::number(frame.width())));
    const QImage shown = ZkX11::grab(frame);
    const int middle = shown.width() / 2;
    const QRect band(0, shown.height() / 2, shown.width(), shown.height() / 4);
    const QRect left(band.left(), band.top(), middle, band.height());
    const QRect right(middle, band.top(), middle, band.height());
    const QColor accept(0, 180, 42);
    const QColor refuse(245, 63, 63);
    QVERIFY(ZkX11::pixelsNear(shown, left, accept) > 500);
    QCOMPARE(ZkX11::pixelsNear(shown, right, accept), 0);
    QVERIFY(ZkX11::pixelsNear(shown, right, refuse) > 500);
    QCOMPARE(ZkX11::pixelsNear(shown, left, refuse), 0);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingPagesX11)
#include "tst_meetingpages_x11.moc"
