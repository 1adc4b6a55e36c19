#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/CommonSettingsPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui_CommonSettingsPage.h"

#include <QImage>
#include <QtTest>

using ZkTest::FakeKorvSdk;

// The general page of the Velki edition, which hides the server and network
// rows, read back from the screen: the sections close up over them.
class TestGeneralPageRowsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hiddenRowsLeaveNoGap();

private:
    FakeKorvSdk m_sdk;
};

void TestGeneralPageRowsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    qputenv("ZK_EDITION", "velki");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 21);
}

void TestGeneralPageRowsX11::hiddenRowsLeaveNoGap()
{
    CommonSettingsPage page(nullptr);
    page.resize(720, 560);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    Ui::CommonSettingsPage* ui = page.form();
    QVERIFY(ui->fl_host->isHidden());
    QVERIFY(ui->bt_net_test->isHidden());

    // A column from the name field's top down past the sharing title, on screen.
    const qreal ratio = page.devicePixelRatioF();
    const QPoint from = ui->et_name->mapToGlobal(QPoint(0, 0));
    const QRect column(qRound(from.x() * ratio), qRound(from.y() * ratio), qRound(ui->et_name->width() * ratio),
                       qRound(260 * ratio));
    // The first row below `row` with ink in the picture.
    const auto inkBelow = [](const QImage& picture, int row) {
        for (int y = qMax(0, row + 1); y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) < 225)
                    return y;
            }
        }
        return -1;
    };
    // Screen rows, relative to the column, of a widget's last line.
    const auto lastRowOf = [&from, ratio](const QWidget* widget) {
        return qRound((widget->mapToGlobal(QPoint(0, widget->height())).y() - from.y()) * ratio) - 1;
    };
    const int nameEnd = lastRowOf(ui->et_name);
    const int buttonEnd = lastRowOf(ui->bt_logout);
    QImage shown;
    QTRY_VERIFY(inkBelow(shown = ZkX11::grab(column), buttonEnd) > 0);
    ZkX11::screenshot(QStringLiteral("settings-general-velki.png"));
    // A title follows the name field as closely as the sharing title follows the sign-in button.
    const int underName = inkBelow(shown, nameEnd) - nameEnd;
    const int underButton = inkBelow(shown, buttonEnd) - buttonEnd;
    QVERIFY2(underName <= underButton + qRound(2 * ratio),
             qPrintable(QStringLiteral("%1 px blank under the name, %2 under the button").arg(underName).arg(underButton)));
}

ZK_TEST_MAIN(TestGeneralPageRowsX11)
#include "tst_generalpagerows_x11.moc"
