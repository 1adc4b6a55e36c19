#include "proxy/ProxyDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

// The proxy dialog on a real X server at scale 1.25, read back from the
// screen: centred on its screen, and its title bar's close button draws its
// white cross on the dark bar.
class TestProxyDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void centredWithItsCloseCross();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestProxyDialogX11::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestProxyDialogX11::centredWithItsCloseCross()
{
    ProxyDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen->devicePixelRatio();
    QCOMPARE(scale, 1.25);
    QTRY_COMPARE(dialog.frameGeometry().center(), screen->availableGeometry().center());

    auto* close = dialog.findChild<QWidget*>(QStringLiteral("bt_close"));
    QVERIFY(close);
    const QRect local(close->mapToGlobal(QPoint(0, 0)), close->size());
    // The cross: light pixels on the dark title bar, inside the button's middle.
    const auto lightPixels = [&] {
        const QImage shot = screen->grabWindow(0).toImage();
        const QRect device(qRound(local.x() * scale), qRound(local.y() * scale), qRound(local.width() * scale),
                           qRound(local.height() * scale));
        const QRect middle = device.adjusted(device.width() / 4, device.height() / 4, -device.width() / 4,
                                             -device.height() / 4);
        int light = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                light += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
        return light;
    };
    QTRY_VERIFY2(lightPixels() > 10, "the close button draws no cross");
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    qputenv("QT_SCALE_FACTOR", "1.25");
    QApplication app(argc, argv);
    TestProxyDialogX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_proxydialog_x11.moc"
