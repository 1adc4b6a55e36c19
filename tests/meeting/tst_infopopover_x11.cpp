#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// The meeting-information popover of the real client: it shows under the ⓘ
// button and hides when the pointer moves into the clear band beside its arrow.
class TestInfoPopoverX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hidesInTheBandBesideItsArrow();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

QImage screenNow()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void TestInfoPopoverX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestInfoPopoverX11::hidesInTheBandBesideItsArrow()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString meeting = ZkX11::joinAsDemo(client, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(2000);
    QVERIFY(ZkX11::activate(meeting));
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    auto at = [&](int x, int y) { return frame.topLeft() + QPoint(qRound(x * scale), qRound(y * scale)); };
    // The ⓘ button sits right of the centred title; the band point is in the title bar, beside the arrow.
    const QPoint button = at(520, 16);
    const QPoint besideArrow = at(520 + 110, 28);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 20), QString::number(frame.y() + 300)}));
    QTest::qWait(800);

    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y())}));
    QTest::qWait(1500);
    const QImage shown = screenNow();
    ZkX11::screenshot(QStringLiteral("infopopover-plain.png"));
    // The popover's white body is there below the title bar.
    const QColor body = shown.pixelColor(at(520, 90));
    QVERIFY2(body.red() > 240 && body.green() > 240 && body.blue() > 240, qPrintable(body.name()));
    // Into the clear band beside its arrow: the popover hides.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(besideArrow.x()), QString::number(besideArrow.y())}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("will hide info_show")), 5000);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestInfoPopoverX11)

#include "tst_infopopover_x11.moc"
