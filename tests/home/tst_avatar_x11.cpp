/*
 * Clicks through a running client with xdotool and judges the result by that client's log. Signing
 * in yields the home window's id, and the window's measured width gives the scale; _click() uses
 * both, so they are set before the first click. Fixed waits between the clicks leave time for the
 * next surface to appear. The screenshots are not compared with anything.
 */
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// A new user replaces the profile picture on the real client and the stand-in
// service: avatar, profile card, editor, Qt's file dialog, upload.
class TestAvatarX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replaceThePicture();

private:
    bool _click(const QPoint& designed);

    // A member, so the picture stays on disk while the client may still read it.
    QTemporaryDir m_work;
    QString m_homeWindow;
    double m_scale = 1.0;
};

namespace {
const QString kAvatarAppTitle = QStringLiteral("视频会议插件");
// Home window's designed 1006x572 coordinates.
const QPoint kHomeAvatar(33, 47);
// The card and the editor are clicked through the home window's id and scale too.
const QPoint kCardPicture(114, 84);
const QPoint kEditorUpload(339, 443);
const QPoint kEditorSave(621, 443);
} // namespace

void TestAvatarX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

bool TestAvatarX11::_click(const QPoint& designed)
{
    // Rounds once, after scaling: in a window 1509 pixels wide the scale is 1.5, and (33, 47)
    // becomes (49.5, 70.5), then (50, 71).
    const QPoint at = (QPointF(designed) * m_scale).toPoint();
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_homeWindow,
                           QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                           QStringLiteral("1")});
}

void TestAvatarX11::replaceThePicture()
{
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(QColor(QStringLiteral("#3876FF")));
    const QString path = m_work.filePath(QStringLiteral("portrait.png"));
    QVERIFY(picture.save(path));

    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    m_homeWindow = ZkX11::signInDemo(client, kAvatarAppTitle);
    QVERIFY2(!m_homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QRect frame;
    // Each retry measures again, so frame ends up with the first geometry that is not empty.
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(m_homeWindow)).isEmpty(), 10000);
    m_scale = frame.width() / 1006.0;
    QTest::qWait(1500);
    QVERIFY(ZkX11::activate(m_homeWindow));

    QVERIFY(_click(kHomeAvatar));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("avatar-profile-card.png"));
    QVERIFY(_click(kCardPicture));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("avatar-editor.png"));
    QVERIFY(_click(kEditorUpload));
    QString dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!(dialog = ZkX11::waitForOtherWindow(QStringLiteral("Open Image"), {})).isEmpty(), 10000);
    QTest::qWait(500);
    // Neither type() nor the Return key names a window, so the dialog is activated first to
    // receive them.
    ZkX11::activate(dialog);
    ZkX11::type(path);
    ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("avatar-editor-picture.png"));
    QVERIFY(_click(kEditorSave));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: updateProfile type=2 code=0")), 10000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("avatar-uploaded.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestAvatarX11)
#include "tst_avatar_x11.moc"
