#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

// The video effects of the real client on the stand-in service, the way a
// user reaches them: the settings' "虚拟背景" entry, its live preview and
// grids; every choice changes the preview and reaches the service, and comes
// back after a restart.
class TestVideoEffectsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void effectsChangeThePreviewAndStay();

private:
    // Signs in and opens the effects panel in the settings; returns the home window.
    QString _openEffects(const ClientProcess& client);
    // The home window of a run whose remembered account signs in by itself.
    QString _signedInByItself(const ClientProcess& client) const;

    int m_runs = 0;
    bool m_videoPageShown = false;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
constexpr double kHomeWidth = 1006.0;

struct Frame
{
    QRect area;
    double scale = 1.0;

    QPoint at(double x, double y) const { return QPoint(qRound(x * scale), qRound(y * scale)); }
    QRect rect(double left, double top, double width, double height) const
    {
        return QRect(area.x() + qRound(left * scale), area.y() + qRound(top * scale), qRound(width * scale),
                     qRound(height * scale));
    }
};

Frame frameOf(const QString& window)
{
    Frame frame;
    frame.area = ZkX11::geometry(window);
    frame.scale = frame.area.width() / kHomeWidth;
    return frame;
}

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

bool click(const QString& window, const QPoint& at)
{
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}
} // namespace

void TestVideoEffectsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestVideoEffectsX11::_signedInByItself(const ClientProcess& client) const
{
    const QString handOver = QStringLiteral("LoginWindow _sendScheduleMeetingNotiToHome");
    for (int i = 0; i < 300 && client.sdkLog().count(handOver) <= m_runs; ++i)
        QTest::qWait(100);
    if (client.sdkLog().count(handOver) <= m_runs)
        return QString();
    // The sign-in window hides as the home window comes.
    QStringList shown = ZkX11::visibleWindows(kAppTitle);
    for (int i = 0; i < 100 && shown.size() != 1; ++i) {
        QTest::qWait(100);
        shown = ZkX11::visibleWindows(kAppTitle);
    }
    return shown.size() == 1 ? shown.first() : QString();
}

QString TestVideoEffectsX11::_openEffects(const ClientProcess& client)
{
    // The first run signs in and keeps 自动登录 checked: after a restart the
    // account signs in by itself, and keys typed then would land in the home
    // window's meeting number and call it.
    const int homesBefore = client.sdkLog().count(QLatin1String("UI onCallHistoryCallback"));
    const QString home = m_runs == 0 ? ZkX11::signInDemo(client, kAppTitle) : _signedInByItself(client);
    if (home.isEmpty())
        return QString();
    // The home window asks for its call history last, once it is built.
    for (int i = 0; i < 150 && client.sdkLog().count(QLatin1String("UI onCallHistoryCallback")) == homesBefore; ++i)
        QTest::qWait(100);
    QTest::qWait(500);
    const Frame frame = frameOf(home);
    if (frame.area.isEmpty() || !ZkX11::activate(home))
        return QString();
    // The gear above the blue bar's bottom, then the menu's fifth entry.
    const QRect page = frame.rect(262, 40, 720, 520);
    const QImage before = grab(page);
    click(home, frame.at(32, frame.area.height() / frame.scale - 57));
    for (int i = 0; i < 100 && grab(page) == before; ++i)
        QTest::qWait(100);
    if (m_runs == 0) {
        // The video page first: its live preview fills the black area above the camera list.
        click(home, frame.at(140, 51 + 54 * 3));
        const QRect preview = frame.rect(380, 300, 12, 12);
        for (int i = 0; i < 100 && grab(preview).pixelColor(6, 6).value() < 40; ++i)
            QTest::qWait(100);
        m_videoPageShown = grab(preview).pixelColor(6, 6).value() >= 40;
        ZkX11::screenshot(QStringLiteral("videoeffects-videopage.png"));
    }
    click(home, frame.at(140, 51 + 54 * 4));
    ++m_runs;
    return home;
}

namespace {
// Where the user looks, in the home window's logical pixels: the preview's
// bottom third carries only the camera's colour.
const QPointF kPreviewSample(380, 360);
const QPointF kBlurTile(536, 463);
const QPointF kBeachTile(663, 463);
// The second row: the add tile, and the first own picture once added.
const QPointF kSecondRowFourth(792, 540);
const QPointF kFilterTab(474, 409);
const QPointF kSecondFilter(476, 474);

QColor sampled(const Frame& frame)
{
    const QRect area = frame.rect(kPreviewSample.x(), kPreviewSample.y(), 12, 12);
    const QImage image = grab(area);
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 14 && qAbs(a.green() - b.green()) < 14 && qAbs(a.blue() - b.blue()) < 14;
}

QString colourText(const QColor& c)
{
    return c.name();
}
} // namespace

void TestVideoEffectsX11::effectsChangeThePreviewAndStay()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = _openEffects(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(m_videoPageShown);
    const Frame frame = frameOf(homeWindow);

    // The camera's own picture shows first.
    QColor colour;
    QTRY_VERIFY_WITH_TIMEOUT((colour = sampled(frame)).isValid() && colour.value() > 40, 15000);
    ZkX11::screenshot(QStringLiteral("videoeffects-panel.png"));

    const auto choose = [&](const QPointF& tile, const QString& logged, const QString& shot) {
        const QColor before = sampled(frame);
        QVERIFY(click(homeWindow, frame.at(tile.x(), tile.y())));
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(logged), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(!near(sampled(frame), before), qPrintable(colourText(before)), 10000);
        ZkX11::screenshot(shot);
    };
    choose(kBlurTile, QStringLiteral("rtcsdk: setVirtualBgMode mode=1"), QStringLiteral("videoeffects-blur.png"));
    choose(kBeachTile, QStringLiteral("beach.jpg"), QStringLiteral("videoeffects-builtin.png"));

    // An own picture of 200 x 200 through the file dialog, then chosen.
    QTemporaryDir pictures;
    const QString own = pictures.filePath(QStringLiteral("own.png"));
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 90));
    QVERIFY(picture.save(own));
    QVERIFY(click(homeWindow, frame.at(kSecondRowFourth.x(), kSecondRowFourth.y())));
    const QString dialog = ZkX11::waitForOtherWindow(QStringLiteral("Open Image"), {});
    QVERIFY(!dialog.isEmpty());
    QVERIFY(ZkX11::activate(dialog));
    QTest::qWait(500);
    QVERIFY(ZkX11::type(own));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("Open Image")).isEmpty(), 10000);
    QVERIFY(ZkX11::activate(homeWindow));
    QTest::qWait(1000);
    choose(kSecondRowFourth, QStringLiteral("vbc_06.jpg"), QStringLiteral("videoeffects-own.png"));

    // A filter at its level of 60.
    QVERIFY(click(homeWindow, frame.at(kFilterTab.x(), kFilterTab.y())));
    QTest::qWait(1000);
    choose(kSecondFilter, QStringLiteral("rtcsdk: setVideoFilterEffect style=1 level=60"),
           QStringLiteral("videoeffects-filter.png"));
    const QColor chosen = sampled(frame);
    QVERIFY(run.stop());

    // After a restart the choices are applied again before the panel opens.
    const int logged = client.sdkLog().count(QLatin1String("setVideoFilterEffect style=1 level=60"));
    QVERIFY2(run.restart(), qPrintable(run.why()));
    const QString again = _openEffects(client);
    QVERIFY2(!again.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY2(!client.sdkLog().contains(QLatin1String("rtcsdk: makeCall")), "a call left the home window");
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("setVideoFilterEffect style=1 level=60")) > logged,
                             10000);
    const QString log = client.sdkLog();
    QVERIFY(log.lastIndexOf(QLatin1String("vbc_06.jpg")) > log.lastIndexOf(QLatin1String("login accepted")));
    const Frame restarted = frameOf(again);
    QTRY_VERIFY2_WITH_TIMEOUT(near(sampled(restarted), chosen), qPrintable(colourText(chosen)), 15000);
    ZkX11::screenshot(QStringLiteral("videoeffects-restarted.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestVideoEffectsX11)
#include "tst_videoeffects_x11.moc"
