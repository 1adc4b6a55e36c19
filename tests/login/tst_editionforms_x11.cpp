#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// The customer editions' sign-in forms on the real client and the stand-in
// service, read back from the screen: the sign-on edition's IPv6 row and
// network corner, the delete icon of the Velki edition's remembered accounts
// and its one-time-code field, and the picture its sign-in page sits on.
class TestEditionFormsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signOnFormShowsIPv6AndNetwork();
    void velkiListOffersDelete();
    void velkiWrongCodeShowsTheError();
    void velkiSignInPageSitsOnItsPicture();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");

// A point of the window given as fractions of its width and height.
QString at(double fraction, int length)
{
    return QString::number(qRound(fraction * length));
}

bool clickIn(const QString& window, double x, double y)
{
    const QRect frame = ZkX11::geometry(window);
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, at(x, frame.width()),
                           at(y, frame.height()), QStringLiteral("click"), QStringLiteral("1")});
}

bool pointAt(const QString& window, double x, double y)
{
    const QRect frame = ZkX11::geometry(window);
    return ZkX11::xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, at(x, frame.width()), at(y, frame.height())});
}

QRect part(const QRect& frame, double x, double y, double width, double height)
{
    return QRect(frame.x() + qRound(x * frame.width()), frame.y() + qRound(y * frame.height()),
                 qRound(width * frame.width()), qRound(height * frame.height()));
}

const QColor kBlue(56, 118, 255);
} // namespace

void TestEditionFormsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestEditionFormsX11::signOnFormShowsIPv6AndNetwork()
{
    StartedClient::Options options;
    options.edition = QStringLiteral("yolm");
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), qPrintable(run.output()));
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(login)).isEmpty(), 10000);

    // The account tab's corner shows the office picture: a blue pill at the top left.
    const QRect corner = part(frame, 0, 0, 0.2, 0.06);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::pixelsNear(ZkX11::grab(corner), QRect(QPoint(), corner.size()), kBlue, 30)
                                 > corner.width() * corner.height() / 4 / 4,
                             5000);
    // "已支持" and the IPv6 picture under the privacy row, centred.
    const QRect ipv6 = part(frame, 0.5, 0.86, 0.2, 0.07);
    const QImage row = ZkX11::grab(ipv6);
    QVERIFY2(ZkX11::pixelsNear(row, row.rect(), kBlue, 40) > 10, "no IPv6 picture");
    ZkX11::screenshot(QStringLiteral("signon-edition-form.png"));

    // The code tab's corner shows the internet picture: green.
    QVERIFY(clickIn(login, 0.69, 0.14));
    QTRY_VERIFY_WITH_TIMEOUT(
        ZkX11::pixelsNear(ZkX11::grab(corner), QRect(QPoint(), corner.size()), QColor(0, 168, 112), 30)
            > corner.width() * corner.height() / 4 / 4,
        5000);
    ZkX11::screenshot(QStringLiteral("signon-edition-code-tab.png"));
    QVERIFY(run.stop());
}

void TestEditionFormsX11::velkiListOffersDelete()
{
    StartedClient::Options options;
    options.edition = QStringLiteral("velki");
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), qPrintable(run.output()));

    // Signed in once with the password remembered...
    QVERIFY(ZkX11::activate(login));
    QVERIFY(clickIn(login, 0.5, 0.262));
    QVERIFY(ZkX11::type(QStringLiteral("velki.staff")));
    QVERIFY(clickIn(login, 0.5, 0.373));
    QVERIFY(ZkX11::type(QStringLiteral("Velki-2024!")));
    QVERIFY(clickIn(login, 0.7, 0.484));
    QVERIFY(ZkX11::type(QStringLiteral("864209")));
    QVERIFY(clickIn(login, 0.5, 0.707));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: velki login account=velki.staff")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::waitForOtherWindow(kAppTitle, {login}).isEmpty(), 15000);

    // ...the next start lists the account; its row carries the delete icon.
    QVERIFY2(run.restart(), qPrintable(run.why()));
    login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), qPrintable(run.output()));
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(login)).isEmpty(), 10000);
    QVERIFY(ZkX11::activate(login));
    QVERIFY(clickIn(login, 0.3, 0.262));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("alt+Down")}));
    const double rowHeight = 32.0 * (frame.width() / 320.0) / frame.height();
    QVERIFY(pointAt(login, 0.4, 0.302 + rowHeight / 2));
    const QRect rowRect = part(frame, 0.079, 0.302, 0.845, rowHeight);
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT(
        ZkX11::pixelsNear(shown = ZkX11::grab(rowRect), QRect(QPoint(), rowRect.size()), kBlue, 12)
            > rowRect.width() * rowRect.height() / 4 / 2,
        5000);
    ZkX11::screenshot(QStringLiteral("velki-remembered-list.png"));
    // The white cross sits 22 logical pixels from the row's right end.
    const double scale = frame.width() / 320.0;
    const QRect icon(rowRect.width() - qRound(22 * scale), qRound(10 * scale), qRound(12 * scale), qRound(12 * scale));
    QVERIFY2(ZkX11::pixelsNear(shown, icon, Qt::white, 60) > 0, "no delete icon");

    // Its press forgets the account: the list is empty when opened again.
    const QPoint press = rowRect.topLeft() - frame.topLeft() + icon.center();
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), login,
                            QString::number(press.x()), QString::number(press.y()), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QTest::qWait(500);
    QVERIFY(clickIn(login, 0.3, 0.262));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("alt+Down")}));
    QVERIFY(pointAt(login, 0.4, 0.302 + rowHeight / 2));
    QTest::qWait(500);
    const QImage after = ZkX11::grab(rowRect);
    QVERIFY2(ZkX11::pixelsNear(after, after.rect(), kBlue, 12) < after.width() * after.height() / 4 / 8,
             "the account is still listed");
    ZkX11::screenshot(QStringLiteral("velki-account-forgotten.png"));
    QVERIFY(run.stop());
}

void TestEditionFormsX11::velkiWrongCodeShowsTheError()
{
    StartedClient::Options options;
    options.edition = QStringLiteral("velki");
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), qPrintable(run.output()));
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(login)).isEmpty(), 10000);

    // A wrong one-time code is answered as the service answers a wrong code.
    QVERIFY(ZkX11::activate(login));
    QVERIFY(clickIn(login, 0.5, 0.262));
    QVERIFY(ZkX11::type(QStringLiteral("velki.staff")));
    QVERIFY(clickIn(login, 0.5, 0.373));
    QVERIFY(ZkX11::type(QStringLiteral("Velki-2024!")));
    QVERIFY(clickIn(login, 0.7, 0.484));
    QVERIFY(ZkX11::type(QStringLiteral("000000")));
    QVERIFY(clickIn(login, 0.5, 0.707));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: login refused, error=2034")), 15000);
    // The page's error line shows in red under the code row.
    const QRect errorLine = part(frame, 0.1, 0.54, 0.8, 0.07);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::redPixels(ZkX11::grab(errorLine)) > 0, 10000);
    ZkX11::screenshot(QStringLiteral("velki-wrong-code.png"));
    QVERIFY(run.stop());
}

void TestEditionFormsX11::velkiSignInPageSitsOnItsPicture()
{
    StartedClient::Options options;
    options.edition = QStringLiteral("velki");
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), qPrintable(run.output()));
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(login)).isEmpty(), 10000);

    // The picture's pale blue circles: one in the top right corner under the
    // title buttons, one in the bottom left corner.
    const QRect topRight = part(frame, 0.9, 0.17, 0.07, 0.06);
    const QRect bottomLeft = part(frame, 0.02, 0.88, 0.06, 0.06);
    const auto covered = [](const QRect& area, const QColor& colour) {
        return ZkX11::pixelsNear(ZkX11::grab(area), QRect(QPoint(), area.size()), colour, 8)
               > area.width() * area.height() / 4 / 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(covered(topRight, QColor(214, 230, 255)), 10000);
    QVERIFY(covered(bottomLeft, QColor(228, 238, 255)));
    ZkX11::screenshot(QStringLiteral("velki-sign-in-picture.png"));

    // The visitor page has no picture: white there.
    QVERIFY(ZkX11::activate(login));
    QVERIFY(clickIn(login, 0.5, 0.778));
    QTRY_VERIFY_WITH_TIMEOUT(covered(topRight, Qt::white), 5000);
    ZkX11::screenshot(QStringLiteral("velki-visitor-page.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestEditionFormsX11)
#include "tst_editionforms_x11.moc"
