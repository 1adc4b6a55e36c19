/*
 * Checks the About dialog alone and then under the controller that owns it. The dialog only asks:
 * its check button emits a signal with an origin number, and the answers come back through its
 * slots as looks of the button and the status line. Tests play the controller by calling those
 * slots themselves, and read the result from widgets found by their form names. The stored logo
 * address and the controller are shared by the whole process, so init() resets the address, and
 * the last test closes the controller it started.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkImageView.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"
#include "upgrade/AboutDialog.h"
#include "upgrade/DialogContext.h"
#include "ui/widgets/ZkTextBrowser.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Lists only viewers on screen; one that is closed but not yet deleted does not count.
QList<ZkTextBrowser*> openViewers()
{
    QList<ZkTextBrowser*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<ZkTextBrowser*>(widget)) {
            if (viewer->isVisible())
                viewers << viewer;
        }
    }
    return viewers;
}

void closeViewers()
{
    // The loop runs over a list made beforehand, so closing a viewer cannot disturb it.
    for (ZkTextBrowser* viewer : openViewers())
        viewer->close();
    // Waits because a closed viewer may need the event loop to finish.
    QTRY_VERIFY(openViewers().isEmpty());
}
} // namespace

// The About dialog's own behaviour, and the controller that owns and runs it.
class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before each test and each data row, and cleanup() after it, even when
    // the test has failed.
    void init();
    void cleanup();

    void versionAndCompanyLines();
    void agreementRowStaysEmpty();
    void downloadPercent_data();
    void downloadPercent();
    void stateChangeLooks_data();
    void stateChangeLooks();
    void downloadAndInstallLooks_data();
    void downloadAndInstallLooks();
    void privateRowHides();
    void checkRequestAsksWithTheAboutOrigin();
    void returnAsksForACheck();
    void logoFollowsTheStoredAddressAtEveryShow();
    void everyRowShowsWhole();
    void licenceOpensOnLeftPressAndArrowOnly();
    void copyPutsTheStoreAddressOnTheClipboard();
    void languageChangeKeepsTheComposedTexts();
    void controllerOwnsAndRunsTheDialog();

private:
    // Gives null when either the name or the type does not match, and the tests use the result
    // directly. Renaming a widget in the form therefore means changing the names here too.
    template<typename T>
    T* _child(AboutDialog& dialog, const char* name) const
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }
};

void TestAboutDialog::init()
{
    // The value comes first and the key second. The cache is a singleton, so an address stored by
    // another test would otherwise choose the logo here.
    ZkCache::instance()->set(QString(), ZkCacheKey::logoUrl());
}

void TestAboutDialog::cleanup()
{
    // A licence viewer is modal and a window of its own: left open, it would block and be counted
    // in the next test.
    closeViewers();
}

void TestAboutDialog::versionAndCompanyLines()
{
    AboutDialog dialog;
    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    QCOMPARE(_child<QLabel>(dialog, "label_ver")->text(),
             QStringLiteral("版本号: ") + profile->getCommonConfig()->version);
    const QString company = _child<QLabel>(dialog, "label_company")->text();
    QVERIFY2(company.contains(QStringLiteral("© ")), qPrintable(company));
    // The bank name must stand between a blank and a full-width comma, so a name that is cut or
    // joined to its neighbour fails.
    QVERIFY2(company.contains(QStringLiteral(" ") + profile->getLoginWindowConfig()->bankName + QStringLiteral("，")),
             qPrintable(company));
    // Takes the first four digits that a blank follows; only a lower bound is set on the year, so
    // the test does not expire.
    const QRegularExpressionMatch year = QRegularExpression(QStringLiteral("(\\d{4}) ")).match(company);
    QVERIFY(year.hasMatch());
    QVERIFY(year.captured(1).toInt() >= 2023);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("关于"));

    dialog.show();
    // The compiled-in edition is no sign-on edition: the company line shows.
    QVERIFY(_child<QLabel>(dialog, "label_company")->isVisible());
    // Nothing is being checked or copied yet, so the status line and the copy row start hidden.
    QVERIFY(!_child<QLabel>(dialog, "lb_up")->isVisible());
    QVERIFY(!_child<QWidget>(dialog, "widget_copy")->isVisible());
}

void TestAboutDialog::agreementRowStaysEmpty()
{
    AboutDialog dialog;
    dialog.show();
    // Visibility is read after show(), so a hidden label is hidden by itself and not merely
    // because its dialog is.
    for (const char* name : {"link_server", "label_6", "link_private"})
        QVERIFY2(!_child<QLabel>(dialog, name)->isVisible(), name);
    // The links are ready for an edition that shows them.
    const QString link = _child<QLabel>(dialog, "link_server")->text();
    QVERIFY2(link.contains(QStringLiteral("https://")) && link.contains(QStringLiteral("/agreement/kestro-agreement.html")) &&
                 link.contains(QStringLiteral("text-decoration:none")),
             qPrintable(link));
    QVERIFY(_child<QLabel>(dialog, "link_private")->text().contains(QStringLiteral("/agreement/privacy-agreement.html")));
}

void TestAboutDialog::downloadPercent_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << -5 << "下载中: 0%";
    // A value above the range falls back to 0 and is not clamped to 100, so 150 reads the same as
    // -5.
    QTest::newRow("above 100") << 150 << "下载中: 0%";
    QTest::newRow("zero") << 0 << "下载中: 0%";
    QTest::newRow("middle") << 42 << "下载中: 42%";
    QTest::newRow("complete") << 100 << "下载中: 100%";
}

void TestAboutDialog::downloadPercent()
{
    QFETCH(int, percent);
    QFETCH(QString, text);
    AboutDialog dialog;
    dialog.show();
    // Called while no download look is set, so only the text may change.
    dialog.onDownloadPercent(percent);
    QCOMPARE(_child<QLabel>(dialog, "lb_up")->text(), text);
    // The percentage never shows or hides the status line itself.
    QVERIFY(!_child<QLabel>(dialog, "lb_up")->isVisible());
}

void TestAboutDialog::stateChangeLooks_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("checking");
    QTest::newRow("idle") << 0 << false;
    QTest::newRow("checking") << 1 << true;
    QTest::newRow("downloading") << 2 << false;
    QTest::newRow("installing") << 3 << false;
    QTest::newRow("finished") << 4 << false;
    // An unknown state is treated as idle: the button is enabled and the status hidden.
    QTest::newRow("unknown") << 9 << false;
}

void TestAboutDialog::stateChangeLooks()
{
    QFETCH(int, state);
    QFETCH(bool, checking);
    AboutDialog dialog;
    dialog.show();
    QPushButton* button = _child<QPushButton>(dialog, "bt_up");
    QLabel* status = _child<QLabel>(dialog, "lb_up");
    // Start from the other look.
    dialog.onUpgradeStateChange(checking ? 0 : 1);
    // Shown by hand, so that the hidden status expected for the other states comes from the call
    // under test.
    status->show();

    dialog.onUpgradeStateChange(state);
    // Only the checking state locks the button. Downloading and installing as states restore the
    // normal look too; their own looks come from setDownloading() and setUpgrading().
    QCOMPARE(button->isEnabled(), !checking);
    if (checking) {
        QCOMPARE(status->text(), QStringLiteral("检测升级中"));
        QVERIFY(status->isVisible());
    } else {
        QVERIFY(!status->isVisible());
    }
}

void TestAboutDialog::downloadAndInstallLooks_data()
{
    QTest::addColumn<bool>("installing");
    QTest::addColumn<QString>("text");
    // The text ends after the colon: the number is added once onDownloadPercent() is called.
    QTest::newRow("downloading") << false << "下载中: ";
    QTest::newRow("installing") << true << "安装中";
}

void TestAboutDialog::downloadAndInstallLooks()
{
    QFETCH(bool, installing);
    QFETCH(QString, text);
    AboutDialog dialog;
    dialog.show();
    QPushButton* button = _child<QPushButton>(dialog, "bt_up");
    QLabel* status = _child<QLabel>(dialog, "lb_up");
    // The status is already visible here, so the check that it shows proves only that neither look
    // hides it.
    status->show();
    if (installing)
        dialog.setUpgrading();
    else
        dialog.setDownloading();
    QVERIFY(!button->isEnabled());
    QCOMPARE(status->text(), text);
    QVERIFY(status->isVisible());
    // The normal look gives the button back and hides the status.
    dialog.setNormal();
    QVERIFY(button->isEnabled());
    QVERIFY(!status->isVisible());
}

void TestAboutDialog::privateRowHides()
{
    AboutDialog dialog;
    dialog.show();
    QWidget* row = _child<QWidget>(dialog, "widget_3");
    // Shown first, since a row that was hidden from the start would pass the last check without
    // the call doing anything.
    row->show();
    QVERIFY(row->isVisible());
    dialog.setPrivateConfHide();
    QVERIFY(!row->isVisible());
    // Only that row goes; the version line remains.
    QVERIFY(_child<QLabel>(dialog, "label_ver")->isVisible());
}

void TestAboutDialog::checkRequestAsksWithTheAboutOrigin()
{
    AboutDialog dialog;
    dialog.show();
    QSignalSpy asked(&dialog, &AboutDialog::sigUpButtonClicked);
    // The controller answers before the emit returns.
    connect(&dialog, &AboutDialog::sigUpButtonClicked, &dialog, [&dialog]() { dialog.onUpgradeStateChange(1); });
    // The connection is direct, so the answer is given inside click(). The look of state 1 must
    // survive it: a dialog that changed the button or status after its emit would overwrite the
    // answer and fail below.
    _child<QPushButton>(dialog, "bt_up")->click();

    QCOMPARE(asked.count(), 1);
    // The argument tells the receiver where the request came from; the About dialog sends 1.
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    QVERIFY(!_child<QPushButton>(dialog, "bt_up")->isEnabled());
    QLabel* status = _child<QLabel>(dialog, "lb_up");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QStringLiteral("检测升级中"));
}

void TestAboutDialog::returnAsksForACheck()
{
    // The check button is the dialog's default button; the close button is not.
    AboutDialog dialog;
    dialog.show();
    // The default button depends on an active window, so the key must not be sent earlier.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(_child<QPushButton>(dialog, "bt_up")->isDefault());
    QSignalSpy asked(&dialog, &AboutDialog::sigUpButtonClicked);
    // The key goes to the dialog itself, not to a focused button, and QDialog passes Return on to
    // its default button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    // Return starts a check without closing the dialog.
    QVERIFY(dialog.isVisible());
}

void TestAboutDialog::logoFollowsTheStoredAddressAtEveryShow()
{
    AboutDialog dialog;
    ZkImageView* logo = _child<ZkImageView>(dialog, "label_pic");
    dialog.show();
    // The built-in logo and a stored one have different sizes, 140 by 29 against 90 by 28, so the
    // size tells which one was chosen.
    QCOMPARE(logo->size(), QSize(140, 29));
    QVERIFY(logo->url().endsWith(QStringLiteral("login_logo.png")));
    // The picture is installed in the resources folder beside the program's folder.
    QTRY_COMPARE(logo->state(), int(ZkImageView::Loaded));
    dialog.hide();

    const QString address = QStringLiteral("https://logo.example.invalid/bank.png");
    // Storing the address does not touch the hidden dialog; it is read again at the next show.
    ZkCache::instance()->set(address, ZkCacheKey::logoUrl());
    dialog.show();
    QCOMPARE(logo->size(), QSize(90, 28));
    // Only the address and size are checked, not the loading, because the host cannot be resolved.
    QCOMPARE(logo->url(), address);
    dialog.hide();

    ZkCache::instance()->set(QString(), ZkCacheKey::logoUrl());
    dialog.show();
    // Going back works as well: the size for a stored logo must not stick.
    QCOMPARE(logo->size(), QSize(140, 29));

    ZkImageView* toolkit = _child<ZkImageView>(dialog, "qt_icon");
    QCOMPARE(toolkit->size(), QSize(24, 18));
    // Checked without waiting, so this icon must already be loaded, unlike the logo, which gets
    // time above.
    QCOMPARE(toolkit->state(), int(ZkImageView::Loaded));
    // The check button fits its text with room to spare.
    QPushButton* button = _child<QPushButton>(dialog, "bt_up");
    // The width follows the text: one that measures 60 pixels gives a button 110 wide. A longer
    // translation widens it.
    QCOMPARE(button->width(), QFontMetrics(button->font()).boundingRect(button->text()).width() + 50);
}

void TestAboutDialog::everyRowShowsWhole()
{
    // The fixed-size dialog has room for every row at its full height: none is squeezed and cut.
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"label_ver", "bt_up", "label_powerdBy", "qt_icon", "label_about", "bt_rightArrow",
                             "label_company"}) {
        // Fetched as a plain QWidget because the names cover labels, buttons and a picture.
        QWidget* widget = _child<QWidget>(dialog, name);
        QVERIFY2(widget && widget->isVisible(), name);
        // The height a row needs is its size hint, held between its minimum and maximum. With a
        // hint of 20 and a fixed height of 28, min(20, 28) is 20 and max(28, 20) is 28.
        const int wanted = qMax(widget->minimumHeight(), qMin(widget->sizeHint().height(), widget->maximumHeight()));
        QVERIFY2(widget->height() >= wanted,
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(QLatin1String(name)).arg(widget->height()).arg(wanted)));
        // Inside the dialog's white body, not under its bottom margin.
        const QRect inDialog(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        // A row can have its full height and still be pushed over the edge, so its position is
        // checked apart from its size.
        QVERIFY2(dialog.rect().contains(inDialog), name);
    }
}

void TestAboutDialog::licenceOpensOnLeftPressAndArrowOnly()
{
    AboutDialog dialog;
    dialog.show();
    QLabel* about = _child<QLabel>(dialog, "label_about");

    // Tried first, while no viewer is open, so that any viewer found belongs to this click.
    QTest::mouseClick(about, Qt::RightButton);
    QVERIFY(openViewers().isEmpty());

    QTest::mouseClick(about, Qt::LeftButton);
    QCOMPARE(openViewers().size(), 1);
    ZkTextBrowser* viewer = openViewers().first();
    QCOMPARE(viewer->size(), QSize(420, 480));
    QVERIFY(viewer->isModal());
    QVERIFY(viewer->findChild<QTextBrowser*>()->toPlainText().contains(
        QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    // Held in a QPointer because the plain pointer dangles once the viewer is deleted.
    QPointer<ZkTextBrowser> closed = viewer;
    viewer->close();
    // The viewer deletes itself once closed.
    QTRY_VERIFY(!closed);

    // click() calls the button directly; this second way in must open a viewer as well.
    _child<QPushButton>(dialog, "bt_rightArrow")->click();
    // This viewer stays open at the end of the test, and cleanup() closes it.
    QCOMPARE(openViewers().size(), 1);
}

void TestAboutDialog::copyPutsTheStoreAddressOnTheClipboard()
{
    AboutDialog dialog;
    dialog.show();
    // The copy row is hidden by default and appears only through this call.
    dialog.showQMBOpenBrowser(true);
    QWidget* row = _child<QWidget>(dialog, "widget_copy");
    QVERIFY(row->isVisible());

    _child<QPushButton>(dialog, "bt_copy")->click();
    // Compared with the dialog's own function, so that the address is kept in one place.
    QCOMPARE(QGuiApplication::clipboard()->text(), AboutDialog::storePageUrl().toString());
    QCOMPARE(AboutDialog::storePageUrl().scheme(), QStringLiteral("http"));
    QCOMPARE(AboutDialog::storePageUrl().path(), QStringLiteral("/store/home"));
    // Copying finishes the row: it hides again, and a toast tells the user that something
    // happened.
    QVERIFY(!row->isVisible());
    QVERIFY(ZkToast::instance()->currentToast());
}

void TestAboutDialog::languageChangeKeepsTheComposedTexts()
{
    AboutDialog dialog;
    dialog.show();
    // Both texts are composed in code from a form text and profile values, so a plain reset of the
    // form would lose them.
    const QString company = _child<QLabel>(dialog, "label_company")->text();
    const QString version = _child<QLabel>(dialog, "label_ver")->text();

    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dialog, &change);

    // The handler must compose the lines again after the form has set its texts; in the opposite
    // order the form's text would win.
    QCOMPARE(_child<QLabel>(dialog, "label_company")->text(), company);
    QCOMPARE(_child<QLabel>(dialog, "label_ver")->text(), version);
    // The form's own title comes back with the form's texts.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    // The link keeps its markup and the hidden labels stay hidden: setting texts must not bring
    // the agreement row back.
    QVERIFY(_child<QLabel>(dialog, "link_server")->text().contains(QStringLiteral("href=")));
    for (const char* name : {"link_server", "label_6", "link_private"})
        QVERIFY2(!_child<QLabel>(dialog, name)->isVisible(), name);
}

void TestAboutDialog::controllerOwnsAndRunsTheDialog()
{
    // The controller is a singleton too, and its state before init() can be seen only as long as
    // no other test has called it.
    DialogContext* controller = DialogContext::getInstance();
    // Before init there is nothing to run, and asking is harmless.
    controller->onAboutExec();
    QVERIFY(!controller->getAboutDialog());

    controller->init();
    // The controller owns the dialog, which has no parent widget; the QPointer shows when it is
    // deleted.
    QPointer<AboutDialog> dialog = controller->getAboutDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->parentWidget());
    QVERIFY(!dialog->isVisible());

    bool shownModal = false;
    // Queued first because onAboutExec() blocks. The lambda's references stay valid, since that
    // call returns only after the close button is clicked in it.
    QTimer::singleShot(0, dialog, [&]() {
        // Collected in a variable and checked after the dialog has closed: a failing check inside
        // the lambda would leave it before the click, and the dialog would stay open.
        shownModal = dialog->isVisible() && dialog->isModal();
        // The controller answers the check button, so it is offered.
        shownModal = shownModal && dialog->findChild<QWidget*>(QStringLiteral("widget_2"))->isVisible();
        dialog->findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
    });
    controller->onAboutExec();
    QVERIFY(shownModal);
    QVERIFY(!dialog->isVisible());
    // The same dialog serves every opening.
    QCOMPARE(controller->getAboutDialog(), dialog.data());

    // Deletes the dialog at once: the QPointer is null on the next line, with no event loop in
    // between.
    controller->close();
    QVERIFY(!dialog);
    QVERIFY(!controller->getAboutDialog());
}

ZK_TEST_MAIN(TestAboutDialog)
#include "tst_aboutdialog.moc"
