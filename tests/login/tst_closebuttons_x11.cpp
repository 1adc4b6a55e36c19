/*
 * Opens the dialog of each data row on the real display, grabs the whole screen and counts the
 * pixels in the middle of its close button that differ from the bar beside it. main() sets the
 * scale factor before the application object exists, and initTestCase() puts a fake SDK behind the
 * adaptor. The rows carry a maker function instead of a dialog, so nothing is built until the test
 * function calls it.
 */
#include "login/RePasswordDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>
#include <functional>

// The pre-sign-in dialogs on a real X server at scale 1.25, read back from the
// screen: the close button of each draws its picture, not an empty square.
class TestCloseButtonsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeButtonDrawsItsPicture_data();
    void closeButtonDrawsItsPicture();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

using DialogMaker = std::function<QWidget*()>;
// Test data columns are stored by meta-type, so addColumn() and QFETCH need the std::function
// declared here.
Q_DECLARE_METATYPE(DialogMaker)

void TestCloseButtonsX11::initTestCase()
{
    // The fake is installed before init() runs; being a member, it lasts through all the test
    // functions.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestCloseButtonsX11::closeButtonDrawsItsPicture_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QString>("button");
    QTest::newRow("forced password change")
        << DialogMaker([] {
               return new RePasswordDialog(QStringLiteral("demo@mivolane.test"), QStringLiteral("x"), QString(),
                                           RePasswordDialog::LoginTypePassword, nullptr);
           })
        << QStringLiteral("bt_close");
}

void TestCloseButtonsX11::closeButtonDrawsItsPicture()
{
    QFETCH(DialogMaker, make);
    QFETCH(QString, button);
    // The maker passes no parent, so this pointer owns the dialog and deletes it even when a check
    // returns early.
    QScopedPointer<QWidget> dialog(make());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen->devicePixelRatio();
    QCOMPARE(scale, 1.25);

    auto* close = dialog->findChild<QWidget*>(button);
    QVERIFY(close);
    // The picture: pixels in the button's middle that stand apart from the
    // bar just left of the button.
    const auto drawnPixels = [&] {
        const QRect local(close->mapToGlobal(QPoint(0, 0)), close->size());
        const QImage shot = screen->grabWindow(0).toImage();
        // mapToGlobal() answers in logical pixels while the grab holds device pixels: at 1.25 a
        // button 20 wide covers 25, and the middle then leaves out 6 on each side.
        const QRect device(qRound(local.x() * scale), qRound(local.y() * scale), qRound(local.width() * scale),
                           qRound(local.height() * scale));
        const int background = qGray(shot.pixel(device.left() - 2, device.center().y()));
        const QRect middle = device.adjusted(device.width() / 4, device.height() / 4, -device.width() / 4,
                                             -device.height() / 4);
        int drawn = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                drawn += qAbs(qGray(shot.pixel(x, y)) - background) > 60 ? 1 : 0;
        return drawn;
    };
    // Each retry grabs the screen again, so a picture painted a little late still counts.
    QTRY_VERIFY2(drawnPixels() > 4, "the close button draws no picture");
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    qputenv("QT_SCALE_FACTOR", "1.25");
    QApplication app(argc, argv);
    TestCloseButtonsX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_closebuttons_x11.moc"
