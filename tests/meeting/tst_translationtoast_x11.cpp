#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QtTest>

// The sign-on edition's road to a gone interpretation channel, in the real
// client against the stand-in: signed in by text-message code, the listener
// joins a meeting whose administrator assigns a channel that the service then
// reports gone, and the meeting window tells so in a toast on screen.
class TestTranslationToastX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goneChannelIsToldOnScreen();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const QString kToastText = QStringLiteral("该翻译通道已失效，请重新选择");

// The meeting: the administrator assigns channel 3 at once, the service
// reports it gone four seconds later; the one participant is a flat red tile.
QJsonObject scenario()
{
    const QByteArray meeting = R"({
        "number": "90071", "title": "同声传译演示", "meetingId": "standin-meeting-90071",
        "chairman": "200001@mivolane.test",
        "participants": [{"displayName": "Alice Chen", "callUri": "200001@mivolane.test", "colour": "#C62828"}],
        "events": [
            {"atMs": 2000, "interpretation": {"state": 2, "originalEnable": false, "languageId": 3,
                "languageZh": "日语", "languageEn": "Japanese",
                "languages": [{"id": 1, "zh": "中文", "en": "Chinese"}, {"id": 3, "zh": "日语", "en": "Japanese"}]}},
            {"atMs": 6000, "interpretationConfigResult": {"resultCode": 0,
                "config": {"code": 40401, "message": "channel closed", "data": {"languageId": 3}}}}
        ]})";
    return QJsonObject{{QStringLiteral("meetings"), QJsonArray{QJsonDocument::fromJson(meeting).object()}}};
}

// Clicks at logical coordinates of the login window, scaled to its size on screen.
bool clickInLogin(const QString& login, double scale, int x, int y)
{
    if (!ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), login,
                         QString::number(qRound(x * scale)), QString::number(qRound(y * scale))}))
        return false;
    QTest::qWait(300);
    return ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The sign-on edition signs in from the code tab outside the office network:
// name, number, a code asked for and typed, the agreement, then 登录.
QString signInByCode(const ClientProcess& client)
{
    const QString login = ZkX11::waitForOtherWindow(kMeetingAppTitle, {});
    if (login.isEmpty() || !ZkX11::activate(login))
        return QString();
    const double scale = ZkX11::geometry(login).width() / 320.8;
    QTest::qWait(500);
    clickInLogin(login, scale, 170, 59); // the code tab
    clickInLogin(login, scale, 160, 126);
    ZkX11::type(QStringLiteral("Demo User"));
    clickInLogin(login, scale, 194, 172);
    ZkX11::type(QStringLiteral("13800000001"));
    clickInLogin(login, scale, 256, 215); // 发送验证码
    for (int i = 0; i < 50 && !client.sdkLog().contains(QLatin1String("rtcsdk: code requested")); ++i)
        QTest::qWait(100);
    clickInLogin(login, scale, 78, 215);
    ZkX11::type(QStringLiteral("246810"));
    clickInLogin(login, scale, 66, 360); // the agreement
    clickInLogin(login, scale, 160, 265); // 登录
    for (int i = 0; i < 200 && !client.sdkLog().contains(QLatin1String("rtcsdk: login accepted")); ++i)
        QTest::qWait(100);
    return ZkX11::waitForOtherWindow(kMeetingAppTitle, {login});
}

// The red tile seen through the toast's translucent black.
bool darkenedRed(QRgb pixel)
{
    return qRed(pixel) >= 55 && qRed(pixel) <= 105 && qGreen(pixel) < 35 && qBlue(pixel) < 35;
}
} // namespace

void TestTranslationToastX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestTranslationToastX11::goneChannelIsToldOnScreen()
{
    StartedClient::Options options;
    options.edition = QStringLiteral("yolm");
    options.scenario = scenario();
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString home = signInByCode(run.client());
    QVERIFY2(!home.isEmpty(), qPrintable(run.sdkLog().right(3000)));
    const QString meeting = ZkX11::joinFromHome(run.client(), home, kMeetingAppTitle, QStringLiteral("90071"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog().right(3000)));

    // The listener's assigned channel goes back to the service first.
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("rtcsdk: sendTranslationLanguageConfig confNo=90071")),
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("the chosen channel was refused")), 15000);
    QTest::qWait(300);
    const QRect frame = ZkX11::geometry(meeting);
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    ZkX11::screenshot(QStringLiteral("translation-toast.png"));

    // The toast: a box of the text's width, over the tile in the window's middle.
    // Searched in the window's middle band, clear of the tile's name label below.
    QRect box;
    for (int y = shown.height() * 3 / 10; y < shown.height() * 65 / 100; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (darkenedRed(shown.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    QVERIFY2(!box.isEmpty(), "no toast over the tile");
    const double scale = frame.width() / 960.0;
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    const int expected = qRound((QFontMetrics(font).horizontalAdvance(kToastText) + 40) * scale);
    QVERIFY2(qAbs(box.width() - expected) <= expected / 6,
             qPrintable(QStringLiteral("toast %1 px wide, the text needs %2").arg(box.width()).arg(expected)));
    QVERIFY2(qAbs(box.center().x() - shown.width() / 2) <= 30 * scale,
             qPrintable(QStringLiteral("toast centred at %1 of %2").arg(box.center().x()).arg(shown.width())));
    // Its text is written in white inside it.
    int white = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            white += QColor(shown.pixel(x, y)).lightness() > 200 ? 1 : 0;
    QVERIFY2(white > 14 * 20, qPrintable(QStringLiteral("%1 white pixels in the toast").arg(white)));
}

ZK_TEST_MAIN(TestTranslationToastX11)
#include "tst_translationtoast_x11.moc"
