// Thumbnails of the application's own windows on Wayland, cut out of KWin's
// screenshot. The test runs on a session bus of its own (dbus-run-session),
// where a fake org.kde.KWin /Screenshot answers with a file it wrote.

#include "share/ScreenGrabber.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMutex>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QtTest>
#include <unistd.h>
#include <vector>

namespace {
// The pattern's colour tells where in the full screen a pixel came from.
QRgb patternAt(int x, int y)
{
    return qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256);
}

QImage patternScreen(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, patternAt(x, y));
    }
    return image;
}

QString writePattern(const QString& path)
{
    return patternScreen(800, 600).save(path, "PNG") ? path : QString();
}

// KWin's screenshot service, answering with whatever path the test set.
class FakeKWinScreenshot : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Screenshot")

public:
    void setReply(const QString& path)
    {
        QMutexLocker locker(&m_mutex);
        m_reply = path;
    }

public slots:
    Q_SCRIPTABLE QString screenshotFullscreen()
    {
        QMutexLocker locker(&m_mutex);
        return m_reply;
    }

private:
    QMutex m_mutex;
    QString m_reply;
};
} // namespace

class ScreenGrabberTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cutScalesTheOrigin_data();
    void cutScalesTheOrigin();
    void onlyARegularFileOfTheUserInTheTemporaryFolderIsDeleted();
    void waylandThumbnailIsCutFromKWinsScreenshot();
    void linkedScreenshotIsLeftUntouched();
    void noScreenshotOrNoWindow();

private:
    QString _tempName(const QString& name) const { return QDir::tempPath() + QLatin1Char('/') + name; }

    QThread m_serviceThread;
    FakeKWinScreenshot* m_kwin = nullptr;
    bool m_registered = false;
};

void ScreenGrabberTest::initTestCase()
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    m_kwin = new FakeKWinScreenshot;
    m_kwin->moveToThread(&m_serviceThread);
    m_serviceThread.start();
    // Served from its own thread and connection: the grabber's call blocks this one.
    QMetaObject::invokeMethod(
        m_kwin,
        [this] {
            QDBusConnection bus = QDBusConnection::connectToBus(
                qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("zk-fake-kwin"));
            m_registered = bus.registerObject(QStringLiteral("/Screenshot"), m_kwin,
                                              QDBusConnection::ExportScriptableSlots) &&
                           bus.registerService(QStringLiteral("org.kde.KWin"));
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(m_registered);
}

void ScreenGrabberTest::cleanupTestCase()
{
    if (m_kwin) {
        QMetaObject::invokeMethod(
            m_kwin, [] { QDBusConnection::disconnectFromBus(QStringLiteral("zk-fake-kwin")); },
            Qt::BlockingQueuedConnection);
        m_serviceThread.quit();
        m_serviceThread.wait();
        delete m_kwin;
    }
}

void ScreenGrabberTest::cutScalesTheOrigin_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("cut");

    QTest::newRow("ratio 1") << 1.0 << QRect(10, 20, 30, 40) << QRect(0, 0, 800, 600)
                             << QRect(10, 20, 30, 40);
    // The origin scales; the cut keeps the widget's own width and height.
    QTest::newRow("ratio 2") << 2.0 << QRect(100, 50, 80, 60) << QRect(0, 0, 800, 600)
                             << QRect(200, 100, 80, 60);
    // 2.5 and 7.5 round away from zero.
    QTest::newRow("ratio 1.25 rounds halves up")
        << 1.25 << QRect(2, 6, 10, 10) << QRect(0, 0, 800, 600) << QRect(3, 8, 10, 10);
    QTest::newRow("second screen at 2")
        << 2.0 << QRect(1700, 50, 80, 60) << QRect(1600, 0, 800, 600) << QRect(1800, 100, 80, 60);
}

void ScreenGrabberTest::cutScalesTheOrigin()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, window);
    QFETCH(QRect, screen);
    QFETCH(QRect, cut);

    const QPixmap full = QPixmap::fromImage(patternScreen(2600, 400));
    const QImage picture = ScreenGrabber::cutWindow(full, window, screen, ratio).toImage();
    QCOMPARE(picture.size(), cut.size());
    QCOMPARE(picture.pixel(0, 0), patternAt(cut.left(), cut.top()));
    QCOMPARE(picture.pixel(cut.width() - 1, cut.height() - 1), patternAt(cut.right(), cut.bottom()));
}

void ScreenGrabberTest::onlyARegularFileOfTheUserInTheTemporaryFolderIsDeleted()
{
    // A regular file directly in the temporary folder: read, then deleted.
    const QString regular = writePattern(_tempName(QStringLiteral("zk-shot-regular.png")));
    QVERIFY(!regular.isEmpty());
    QCOMPARE(ScreenGrabber::takeScreenshotFile(regular).size(), QSize(800, 600));
    QVERIFY(!QFileInfo::exists(regular));

    // In a folder below it: read, but not deleted.
    QTemporaryDir below;
    const QString nested = writePattern(below.filePath(QStringLiteral("shot.png")));
    QCOMPARE(ScreenGrabber::takeScreenshotFile(nested).size(), QSize(800, 600));
    QVERIFY(QFileInfo::exists(nested));

    // A link in the temporary folder: the picture behind it is read, and
    // neither the link nor the picture is deleted.
    const QString link = _tempName(QStringLiteral("zk-shot-link.png"));
    QVERIFY(QFile::link(nested, link));
    QCOMPARE(ScreenGrabber::takeScreenshotFile(link).size(), QSize(800, 600));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(nested));
    QFile::remove(link);

    // Not a picture: left for the user.
    QFile text(_tempName(QStringLiteral("zk-shot-text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QVERIFY(ScreenGrabber::takeScreenshotFile(text.fileName()).isNull());
    QVERIFY(text.exists());
    text.remove();

    // A folder, a missing file and no path at all.
    QDir().mkdir(_tempName(QStringLiteral("zk-shot-folder")));
    QVERIFY(ScreenGrabber::takeScreenshotFile(_tempName(QStringLiteral("zk-shot-folder"))).isNull());
    QVERIFY(QDir().rmdir(_tempName(QStringLiteral("zk-shot-folder"))));
    QVERIFY(ScreenGrabber::takeScreenshotFile(_tempName(QStringLiteral("zk-shot-missing.png"))).isNull());
    QVERIFY(ScreenGrabber::takeScreenshotFile(QString()).isNull());
}

void ScreenGrabberTest::waylandThumbnailIsCutFromKWinsScreenshot()
{
    if (!m_kwin)
        QSKIP("no session bus");
    QWidget window;
    window.setGeometry(100, 50, 80, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatioF(), 2.0);

    const QString shot = writePattern(_tempName(QStringLiteral("zk-kwin-shot.png")));
    m_kwin->setReply(shot);
    bool ok = false;
    const QImage picture = ScreenGrabber::grabEntireWindow(ok, window.screen(), window.winId()).toImage();
    QVERIFY(ok);
    // Cut from the scaled origin, with the widget's own size.
    QCOMPARE(picture.size(), QSize(80, 60));
    QCOMPARE(picture.pixel(0, 0), patternAt(200, 100));
    QCOMPARE(picture.pixel(79, 59), patternAt(279, 159));
    QVERIFY(!QFileInfo::exists(shot));
}

void ScreenGrabberTest::linkedScreenshotIsLeftUntouched()
{
    if (!m_kwin)
        QSKIP("no session bus");
    QWidget window;
    window.setGeometry(100, 50, 80, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTemporaryDir elsewhere;
    const QString target = writePattern(elsewhere.filePath(QStringLiteral("precious.png")));
    const QString link = _tempName(QStringLiteral("zk-kwin-link.png"));
    QFile::remove(link);
    QVERIFY(QFile::link(target, link));
    m_kwin->setReply(link);
    bool ok = false;
    // The picture behind the link is read; neither the link nor the picture goes.
    QVERIFY(!ScreenGrabber::grabEntireWindow(ok, window.screen(), window.winId()).isNull());
    QVERIFY(ok);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(target));
    QFile::remove(link);
}

void ScreenGrabberTest::noScreenshotOrNoWindow()
{
    if (!m_kwin)
        QSKIP("no session bus");
    QWidget window;
    window.setGeometry(100, 50, 80, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // KWin answers with no file.
    m_kwin->setReply(QString());
    bool ok = true;
    QVERIFY(ScreenGrabber::grabEntireWindow(ok, window.screen(), window.winId()).isNull());
    QVERIFY(!ok);

    // Not one of the application's windows: nothing, and nothing failed.
    ok = false;
    QVERIFY(ScreenGrabber::grabEntireWindow(ok, window.screen(), 0x7fffffff).isNull());
    QVERIFY(ok);
}

int main(int argc, char* argv[])
{
    // A session bus of its own, where the fake KWin answers; without
    // dbus-run-session the bus cases skip.
    if (qEnvironmentVariableIsEmpty("ZK_TEST_OWN_BUS")) {
        qputenv("ZK_TEST_OWN_BUS", "1");
        std::vector<char*> arguments{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        arguments.insert(arguments.end(), argv, argv + argc);
        arguments.push_back(nullptr);
        execvp("dbus-run-session", arguments.data());
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    // Windows at twice their size, as on a high-resolution screen.
    qputenv("QT_SCALE_FACTOR", "2");
    ZkTest::isolatePaths();
    QApplication app(argc, argv);
    ScreenGrabberTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screengrabber.moc"
