#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/CommonSettingsPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui_CommonSettingsPage.h"

#include <QLabel>
#include <QLineEdit>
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

    // From the name field's top to the sign-in section's title, on screen.
    const qreal ratio = page.devicePixelRatioF();
    const QPoint from = ui->et_name->mapToGlobal(QPoint(0, 0));
    const QRect column(qRound(from.x() * ratio), qRound(from.y() * ratio), qRound(ui->et_name->width() * ratio),
                       qRound(260 * ratio));
    // Rows with ink, top down: the field's frame, then the title's text.
    const auto inkedRows = [](const QImage& picture) {
        QVector<bool> rows(picture.height());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width() && !rows[y]; ++x)
                rows[y] = qGray(picture.pixel(x, y)) < 225;
        }
        return rows;
    };
    int fieldBottom = -1;
    int titleTop = -1;
    QTRY_VERIFY([&] {
        const QVector<bool> rows = inkedRows(ZkX11::grab(column));
        int y = 0;
        while (y < rows.size() && !rows[y])
            ++y;
        while (y < rows.size() && rows[y])
            ++y;
        // The frame's sides carry ink down to its bottom line.
        fieldBottom = y - 1;
        while (y < rows.size() && !rows[y])
            ++y;
        titleTop = y < rows.size() ? y : -1;
        return fieldBottom > 0 && titleTop > fieldBottom;
    }());
    ZkX11::screenshot(QStringLiteral("settings-general-velki.png"));
    // One spacing of the page's column and the title's own blank above its text.
    const int allowed = qRound((15 + ui->tv_title_login->height()) * ratio);
    QVERIFY2(titleTop - fieldBottom <= allowed,
             qPrintable(QStringLiteral("%1 px blank under the name, %2 allowed").arg(titleTop - fieldBottom).arg(allowed)));
}

ZK_TEST_MAIN(TestGeneralPageRowsX11)
#include "tst_generalpagerows_x11.moc"
