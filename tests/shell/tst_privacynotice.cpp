/*
 * Drives the privacy notice widget inside the test process and checks what agreeing, declining,
 * closing and following a link leave behind. Outcomes are read from state outside the widget: the
 * flag in the shared cache, the callbacks that ran, the event loop's exit code and the addresses
 * caught by a URL handler. The set-up before a test clears the flag and the caught addresses, so
 * no test depends on an earlier one. The interaction tests show a heap-allocated notice that
 * deletes itself on close and hold it through a guarded pointer, which turns null once the
 * deletion has run.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "shell/privacyNotice.h"
#include "support/TestEnvironment.h"
#include "ui_privacyNotice.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Stands in for the desktop's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name through the meta-object system, so it must stay a slot
    // taking one QUrl, and a new name must also go into init().
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

bool privacyDisplayed()
{
    // The default of false makes a removed key read as not agreed, which is the state init() sets
    // up.
    return ZkCache::instance()->getBool(ZkCacheKey::privacyDisplayed(), false);
}

QString contentUrl(const char* path)
{
    // The expected address is built from the configured base, so the link test follows the
    // configuration; the path brings its own leading slash.
    return ConfigurationManager::getInstance()->getLoginWindowConfig()->contentBaseUrl + QLatin1String(path);
}

// The notice as main shows it.
QPointer<privacyNotice> showNotice()
{
    auto* notice = new privacyNotice(nullptr);
    notice->setAttribute(Qt::WA_TranslucentBackground);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowFlags(notice->windowFlags() | Qt::FramelessWindowHint);
    // Modality takes effect when a window is shown, so it is set before show(). show() returns at
    // once, leaving the caller free to click.
    notice->setWindowModality(Qt::ApplicationModal);
    notice->show();
    return notice;
}

template <typename Child> Child* child(QWidget* notice, const char* name)
{
    return notice->findChild<Child*>(QLatin1String(name));
}

void processDeferredDeletes()
{
    // A window with WA_DeleteOnClose is destroyed through a deferred delete event, which waits for
    // an event loop. Sending those events by hand lets a test see the guarded pointer become null
    // without running one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString hrefOf(const QLabel* label)
{
    // Takes the first link only, without its quotes: href="abc" gives abc. A label with no link
    // gives an empty string.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(label->text());
    return match.captured(1);
}

} // namespace

class TestPrivacyNotice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formHasItsNamesTextsAndSizes_data();
    void formHasItsNamesTextsAndSizes();
    void agreeStoresTheFlagAndCloses();
    void otherCloseStoresNothing();
    void declineRunsTheLastCallbackAndQuits_data();
    void declineRunsTheLastCallbackAndQuits();
    void linksOpenInTheBrowserAndKeepTheNotice_data();
    void linksOpenInTheBrowserAndKeepTheNotice();

private:
    // QDesktopServices keeps only a pointer to the handler, so the recorder is a member that
    // outlives the single tests.
    UrlRecorder m_browser;
};

void TestPrivacyNotice::init()
{
    ZkCache::instance()->remove(ZkCacheKey::privacyDisplayed());
    m_browser.urls.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
}

void TestPrivacyNotice::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // A failed check returns from the test early and can leave its heap-allocated notice open;
    // deleting the remaining windows keeps it from blocking the next test.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        delete window;
}

void TestPrivacyNotice::formHasItsNamesTextsAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Texts are compared exactly, so the leading and trailing spaces in these rows count.
    QTest::newRow("title") << "label" << QStringLiteral("服务协议和隐私策略");
    QTest::newRow("label_2") << "label_2"
                             << QStringLiteral(
                                    " 感谢您信任并使用青禾畅联！我们非常重视您的隐私保护和个人信息保护，");
    QTest::newRow("label_3") << "label_3"
                             << QStringLiteral(" 特别提示您阅读并充分理解“服务协议”和“隐私政策”各条款。");
    QTest::newRow("label_4")
        << "label_4"
        << QStringLiteral(" 我们会严格按照法律规定存储和使用您的个人信息，未经您同意，我们不会提供给");
    QTest::newRow("label_5")
        << "label_5"
        << QStringLiteral(" 任何第三方进行使用。我们会采用业界领先的安全措施保护您的个人信息安全。");
    QTest::newRow("label_6") << "label_6" << QStringLiteral(" 您可以阅读");
    QTest::newRow("label_8") << "label_8" << QStringLiteral("和");
    QTest::newRow("label_10") << "label_10" << QStringLiteral("了解详细信息。如您同意，请点击“同意”");
    QTest::newRow("label_11") << "label_11" << QStringLiteral(" 开始接受我们的服务。");
    QTest::newRow("label_12") << "label_12" << QString();
    QTest::newRow("decline") << "bt_no" << QStringLiteral("暂不使用");
    QTest::newRow("agree") << "bt_agree" << QStringLiteral("同意 ");
}

void TestPrivacyNotice::formHasItsNamesTextsAndSizes()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    privacyNotice notice(nullptr);

    QWidget* widget = notice.findChild<QWidget*>(name);
    QVERIFY(widget);
    // A row must name a push button or a label: whatever is not a button is read as a label.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->minimumSize(), QSize(80, 32));
        QCOMPARE(button->maximumSize(), QSize(80, 32));
        QVERIFY(!button->testAttribute(Qt::WA_SetCursor));
    } else {
        QCOMPARE(qobject_cast<QLabel*>(widget)->text(), text);
    }

    QCOMPARE(notice.objectName(), QStringLiteral("privacyNotice"));
    QCOMPARE(notice.windowTitle(), QStringLiteral("Form"));
    // The link row holds its five labels and nothing else.
    QCOMPARE(child<QWidget>(&notice, "widget")->layout()->count(), 5);
    QCOMPARE(notice.minimumSize(), QSize(524, 328));
    QCOMPARE(notice.maximumSize(), QSize(524, 328));
    QVERIFY(child<QWidget>(&notice, "truewidget"));
    QVERIFY(child<QWidget>(&notice, "widget"));
    QVERIFY(child<QWidget>(&notice, "widget_2"));
    // The style sheet comes from the resources of the library.
    QVERIFY(notice.styleSheet().contains(QStringLiteral("#bt_agree")));
}

void TestPrivacyNotice::agreeStoresTheFlagAndCloses()
{
    QWidget loginWindow;
    loginWindow.show();
    QPointer<privacyNotice> notice = showNotice();
    bool declined = false;
    // Registered only to prove that agreeing does not run it.
    notice->setCallBack([&declined] { declined = true; });

    QTest::mouseClick(child<QPushButton>(notice, "bt_agree"), Qt::LeftButton);

    // Checked before any events are processed, so the flag must be stored during the click itself.
    QVERIFY(privacyDisplayed());
    QVERIFY(!declined);
    QVERIFY(loginWindow.isVisible());
    processDeferredDeletes();
    QVERIFY(notice.isNull());
}

void TestPrivacyNotice::otherCloseStoresNothing()
{
    QPointer<privacyNotice> notice = showNotice();
    notice->close();
    processDeferredDeletes();
    QVERIFY(notice.isNull());
    QVERIFY(!privacyDisplayed());
}

void TestPrivacyNotice::declineRunsTheLastCallbackAndQuits_data()
{
    QTest::addColumn<int>("callbacks");

    QTest::newRow("no callback") << 0;
    QTest::newRow("one callback") << 1;
    QTest::newRow("set twice") << 2;
}

void TestPrivacyNotice::declineRunsTheLastCallbackAndQuits()
{
    QFETCH(int, callbacks);
    QWidget loginWindow;
    loginWindow.show();
    QPointer<privacyNotice> notice = showNotice();
    QStringList calls;
    if (callbacks == 2)
        notice->setCallBack([&calls] { calls << QStringLiteral("first"); });
    if (callbacks >= 1) {
        // The callback notes whether the notice is still visible when it runs; the expected "last"
        // requires it to be hidden or gone by then. With two callbacks the list must be just
        // "last", so the second replaces the first.
        notice->setCallBack([&calls, &loginWindow, notice] {
            calls << (notice && notice->isVisible() ? QStringLiteral("notice still open")
                                                    : QStringLiteral("last"));
            loginWindow.close();
        });
    }

    // Decline quits the event loop it runs in; a stuck loop ends with 1.
    QTimer::singleShot(0, notice,
                       [notice] { QTest::mouseClick(child<QPushButton>(notice, "bt_no"), Qt::LeftButton); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    const int exitCode = QCoreApplication::exec();
    guard.stop();

    QCOMPARE(exitCode, 0);
    QCOMPARE(calls, callbacks ? QStringList{QStringLiteral("last")} : QStringList());
    // With no callback the login window stays open, so Qt's quit on the last closed window cannot
    // have ended the loop; declining did.
    QCOMPARE(loginWindow.isVisible(), callbacks == 0);
    QVERIFY(!privacyDisplayed());
    processDeferredDeletes();
    QVERIFY(notice.isNull());
}

void TestPrivacyNotice::linksOpenInTheBrowserAndKeepTheNotice_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");

    QTest::newRow("service agreement")
        << "label_7" << QStringLiteral("《服务协议》") << contentUrl("/agreement/kestro-agreement.html");
    QTest::newRow("privacy policy") << "label_9" << QStringLiteral("《隐私政策》")
                                    << contentUrl("/agreement/privacy-agreement.html");
}

void TestPrivacyNotice::linksOpenInTheBrowserAndKeepTheNotice()
{
    QFETCH(QString, link);
    QFETCH(QString, text);
    QFETCH(QString, url);
    // init() installs the recorder for https only; an address with another scheme would not reach
    // it.
    QVERIFY(url.startsWith(QLatin1String("https://")));
    QPointer<privacyNotice> notice = showNotice();
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    auto* label = notice->findChild<QLabel*>(link);

    QVERIFY(label->text().contains(text));
    QVERIFY(label->text().contains(QLatin1String("text-decoration:none")));
    QCOMPARE(hrefOf(label), url);

    // A click inside the link text.
    const QPoint inText(label->contentsRect().left() + label->fontMetrics().height() / 2,
                        label->contentsRect().center().y());
    // The point lies half a line height in from the left edge, so a height of 16 gives 8 pixels,
    // at mid-height.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, inText);

    // Comparing the whole list also fails if one click opens the address twice.
    QCOMPARE(m_browser.urls, QList<QUrl>{QUrl(url)});
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(!privacyDisplayed());
}

ZK_TEST_MAIN(TestPrivacyNotice)
#include "tst_privacynotice.moc"
