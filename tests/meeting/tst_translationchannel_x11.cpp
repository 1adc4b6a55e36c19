#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The sign-on edition's real client in 90071, the stand-in's interpretation
// meeting: the administrator sets the listener's channel, the client reports
// it, and the service answers that the channel is gone. The meeting window
// then says so in a toast over its video.
class TestTranslationChannelX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void goneChannelIsToldInAToast();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const QString kGone = QStringLiteral("该翻译通道已失效，请重新选择");

QImage windowPicture(const QRect& frame)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .toImage();
}

// The widest run of pixels, on any row, that the toast's dark veil made darker.
int widestDarkenedRun(const QImage& before, const QImage& after, int* row)
{
    int widest = 0;
    for (int y = 0; y < qMin(before.height(), after.height()); ++y) {
        int run = 0;
        for (int x = 0; x < qMin(before.width(), after.width()); ++x) {
            const bool darker = after.pixelColor(x, y).lightness() + 8 < before.pixelColor(x, y).lightness();
            run = darker ? run + 1 : 0;
            if (run > widest) {
                widest = run;
                *row = y;
            }
        }
    }
    return widest;
}
} // namespace

void TestTranslationChannelX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestTranslationChannelX11::goneChannelIsToldInAToast()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    client.setEdition(QStringLiteral("yolm"));
    QScopedPointer<QProcess> process(client.start({}));
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90071"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog().right(3000)));

    // The administrator's channel is reported to the service.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: sendTranslationLanguageConfig")), 20000);
    // Past the administrator's own toast, before the service's answer.
    QTest::qWait(3000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: interpretation config result")));
    const QRect frame = ZkX11::geometry(meeting);
    const QImage before = windowPicture(frame);

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: interpretation config result code=0")),
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onTranslationConfigResult")), 5000);
    QTest::qWait(300);
    const QImage after = windowPicture(frame);
    ZkX11::screenshot(QStringLiteral("translationchannel-toast.png"));

    // The toast is as wide as its text, in the client's font, and its padding.
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(12);
    const int expected = QFontMetrics(font).horizontalAdvance(kGone) + 40;
    int row = -1;
    const int shown = widestDarkenedRun(before, after, &row);
    QVERIFY2(qAbs(shown - expected) <= 8,
             qPrintable(QStringLiteral("a darkened run of %1 px on row %2, a toast of %3 px expected")
                            .arg(shown).arg(row).arg(expected)));
    // It sits in the middle of the window.
    QVERIFY2(row > frame.height() / 5 && row < frame.height() * 4 / 5, qPrintable(QString::number(row)));

    QVERIFY(terminateClient(process.data()));
}

ZK_TEST_MAIN(TestTranslationChannelX11)

#include "tst_translationchannel_x11.moc"
