#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

// The client starts with what its login window needs, the upgrade
// controller and the web pages' manager: the home window's
// library, and the settings pages and video tiles it embeds, load with the
// first sign-in; the meeting window's library, and
// sharing, chat, the in-meeting features and the multimedia module that
// only it uses, load with the first meeting; both from the client's own
// folder. The Wayland screen capture and its libraries load only on a
// Wayland session, never under X11. A new user's sign-in window reads no remembered
// accounts: the cipher waits for the first one to keep (the database opens at
// start, when the old settings are moved over).
class TestLazyLibrariesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowLibrariesLoadWhenFirstNeeded();

private:
    static QStringList _mapped(qint64 pid);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QStringList kAfterSignIn = {
    QStringLiteral("libzk_home.so"),
    QStringLiteral("libzk_settings.so"),
    QStringLiteral("libzk_video.so"),
    QStringLiteral("libzk_annotation.so"),
    QStringLiteral("libyuv.so"),
    QStringLiteral("libzk_meeting.so"),
    QStringLiteral("libzk_features.so"),
    QStringLiteral("libzk_share.so"),
    QStringLiteral("libzk_chat.so"),
    QStringLiteral("libQt5Multimedia.so"),
    QStringLiteral("libKF5WaylandClient.so"),
    QStringLiteral("libzk_sharewayland.so"),
};
const QStringList kFirstRememberedAccount = {
    QStringLiteral("libcrypto.so"),
};
} // namespace

void TestLazyLibrariesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QStringList TestLazyLibrariesX11::_mapped(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        const QString path = slash < 0 ? QString() : QString::fromLocal8Bit(line.mid(slash));
        if (path.contains(QLatin1String(".so")) && !found.contains(path))
            found << path;
    }
    return found;
}

void TestLazyLibrariesX11::windowLibrariesLoadWhenFirstNeeded()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const qint64 pid = run.process()->processId();
    QVERIFY2(!ZkX11::waitForOtherWindow(kAppTitle, {}).isEmpty(), "no sign-in window");

    const auto loaded = [](const QStringList& mapped, const QString& name) {
        for (const QString& path : mapped) {
            if (QFileInfo(path).fileName().startsWith(name))
                return path;
        }
        return QString();
    };
    QStringList atLogin = _mapped(pid);
    for (const QString& name : {QStringLiteral("libzk_login.so"), QStringLiteral("libzk_upgrade.so"),
                                QStringLiteral("libzk_web.so")})
        QVERIFY2(!loaded(atLogin, name).isEmpty(), qPrintable(name + QStringLiteral(" not loaded at start")));
    for (const QString& name : kAfterSignIn + kFirstRememberedAccount)
        QVERIFY2(loaded(atLogin, name).isEmpty(), qPrintable(name + QStringLiteral(" loaded at the sign-in window")));

    QVERIFY2(!ZkX11::joinAsDemo(run.client(), kAppTitle, QStringLiteral("90004")).isEmpty(),
             qPrintable(run.client().sdkLog().right(2000)));
    const QStringList inMeeting = _mapped(pid);
    const QString folder = QFileInfo(ZkTest::binDir()).canonicalFilePath();
    for (const QString& name : {QStringLiteral("libzk_home.so"), QStringLiteral("libzk_upgrade.so"),
                                QStringLiteral("libzk_web.so"), QStringLiteral("libzk_settings.so"),
                                QStringLiteral("libzk_meeting.so"), QStringLiteral("libzk_share.so"),
                                QStringLiteral("libzk_chat.so"), QStringLiteral("libzk_features.so")}) {
        const QString path = loaded(inMeeting, name);
        QVERIFY2(!path.isEmpty(), qPrintable(name + QStringLiteral(" not loaded in the meeting")));
        QCOMPARE(QFileInfo(path).canonicalPath(), folder);
    }
    for (const QString& name : {QStringLiteral("libzk_sharewayland.so"), QStringLiteral("libKF5WaylandClient.so"),
                                QStringLiteral("libQt5WaylandClient.so")})
        QVERIFY2(loaded(inMeeting, name).isEmpty(), qPrintable(name + QStringLiteral(" loaded in an X11 meeting")));

    // The upgrade controller's library is loaded (and the controller started)
    // before the arguments are logged.
    QVERIFY(run.stop());
    const QString log = run.sdkLog();
    const int init = log.indexOf(QLatin1String("UI ZkFeatureLibrary libzk_upgrade.so loaded"));
    QVERIFY2(init >= 0 && init < log.indexOf(QLatin1String(" UI main ")), qPrintable(log.left(3000)));
}

ZK_TEST_MAIN(TestLazyLibrariesX11)
#include "tst_lazylibraries_x11.moc"
