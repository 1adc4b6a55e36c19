#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

// The join reminders of 90001 at scale 1.25, read back from the screen: Carol
// and Dave join a few seconds in, and their names show in light blue at the
// bottom left of the video, newest lowest, until the reminders go 10 s later;
// then the host names the main venue and its notice shows at the top left.
class TestJoinRemindersX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void joinedNamesShowAndGo();

private:
    static bool _isName(const QColor& colour);
    // The lines of light-blue names in `area`, top to bottom (device pixels).
    static QVector<QRect> _nameLines(const QImage& screen, const QRect& area);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
constexpr double kScale = 1.25;
const QColor kNameColour(0x92, 0xBF, 0xFF);
} // namespace

void TestJoinRemindersX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

bool TestJoinRemindersX11::_isName(const QColor& c)
{
    return qAbs(c.red() - kNameColour.red()) < 12 && qAbs(c.green() - kNameColour.green()) < 12 &&
           qAbs(c.blue() - kNameColour.blue()) < 12;
}

QVector<QRect> TestJoinRemindersX11::_nameLines(const QImage& screen, const QRect& area)
{
    // Rows of light blue closer than a few pixels belong to one line; a name's
    // letters give a line dozens of such pixels, the soft edges of other
    // pictures a handful.
    QVector<QRect> lines;
    QRect line;
    int count = 0;
    const auto close = [&] {
        if (count >= 40)
            lines.append(line);
        line = QRect();
        count = 0;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!_isName(screen.pixelColor(x, y)))
                continue;
            if (!line.isNull() && y - line.bottom() > 4)
                close();
            line |= QRect(x, y, 1, 1);
            ++count;
        }
    }
    close();
    return lines;
}

void TestJoinRemindersX11::joinedNamesShowAndGo()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(kScale));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String("rtcsdk: participant joined: 200004@mivolane.test")), 30000);
    const QRect frame = ZkX11::geometry(meeting);
    // The left half of the window from its middle down to the toolbar, where
    // the chat bubble stands: the strip's bottom row.
    const QRect area(frame.x(), frame.y() + frame.height() / 2, frame.width() / 2,
                     frame.height() / 2 - qRound(90 * kScale));
    // Both lines drawn: the second joins a moment after the first.
    QImage screen;
    QTRY_VERIFY_WITH_TIMEOUT(
        _nameLines(screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage(), area).size() >= 2, 10000);
    ZkX11::screenshot(QStringLiteral("joinreminders-90001.png"));
    const QVector<QRect> lines = _nameLines(screen, area);
    QString where;
    for (const QRect& line : lines)
        where += QStringLiteral(" %1,%2 %3x%4")
                     .arg(line.x() - frame.x())
                     .arg(line.y() - frame.y())
                     .arg(line.width())
                     .arg(line.height());
    // Carol's line over Dave's, in the next 22 px row.
    QVERIFY2(lines.size() == 2, qPrintable(where));
    const int pitch = lines.at(1).top() - lines.at(0).top();
    QVERIFY2(pitch >= qRound(22 * kScale) && pitch <= qRound(34 * kScale), qPrintable(where));
    // Both begin in one column at the view's left margin, whatever their length.
    QVERIFY2(qAbs(lines.at(0).left() - lines.at(1).left()) <= 2, qPrintable(where));
    QVERIFY2(lines.at(0).left() - frame.x() < qRound(40 * kScale), qPrintable(where));

    // Ten seconds after the last reminder the view goes.
    QTRY_VERIFY_WITH_TIMEOUT(
        _nameLines(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), area).isEmpty(), 15000);

    // The host names the main venue: its notice stands at the video's top left.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: management muteMic=forcemute")),
                             60000);
    // Its dark capsule, 6 px in from the left and 5 px under the title bar,
    // stands out from the lighter video background around it.
    QImage venue;
    const auto darkShare = [&](const QRect& logical) {
        int dark = 0;
        int samples = 0;
        for (int y = logical.top(); y <= logical.bottom(); y += 2) {
            for (int x = logical.left(); x <= logical.right(); x += 2) {
                const QColor c =
                    venue.pixelColor(frame.x() + qRound(x * kScale), frame.y() + qRound(y * kScale));
                ++samples;
                dark += qMax(c.red(), qMax(c.green(), c.blue())) < 28 ? 1 : 0;
            }
        }
        return double(dark) / samples;
    };
    // Until the layout changes, the dark bar beside a letterboxed picture
    // would pass for it: the notice ends above the area below it.
    QTRY_VERIFY2_WITH_TIMEOUT((venue = QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                               darkShare(QRect(10, 44, 12, 20)) > 0.8 && darkShare(QRect(10, 100, 60, 20)) < 0.2),
                              "no notice at the top left, or one that reaches too far down", 10000);
    ZkX11::screenshot(QStringLiteral("joinreminders-90001-mainvenue.png"));
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestJoinRemindersX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_joinreminders_x11.moc"
