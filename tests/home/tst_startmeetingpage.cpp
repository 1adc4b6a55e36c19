/*
 * Takes the start page from waiting for a room number to sharing the invitation, and compares
 * label texts, clipboard contents and decoded QR codes exactly. Room data arrives by two routes:
 * _fireRoom sends number, password and name through the fake SDK and the adaptor, while
 * setMeetingNum and setConfConfig hand values straight to the page. Each test works on a fresh
 * HomeWidget, which owns the page and receives its copy signals. The edition is set in the
 * environment before ConfigurationManager is first asked, and the QR tests need the external
 * program zbarimg.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "home/ConfJoinLinkDialog.h"
#include "home/ConfJoinTextDialog.h"
#include "home/ConfJoinWechatDialog.h"
#include "home/HomeWidget.h"
#include "home/StartMeetingPage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/JoinMeetingNotice.h"

#include "ui_ConfJoinLinkDialog.h"
#include "ui_ConfJoinTextDialog.h"
#include "ui_ConfJoinWechatDialog.h"
#include "ui_HomeWidget.h"
#include "ui_StartMeetingPage.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The index by which the fake SDK files requests for the room's configuration;
// acceptedRoomChangeAsksForTheRoomOnce counts the calls recorded under it.
constexpr int kGetMeetingRoomConfigSlot = 42;
// Holds the mt marker followed by another parameter. The link dialog must cut the address before
// the question mark, whereas the invitation text and the QR code must carry all of it.
const char kShareUrl[] = "https://meet.mivolane.test/j/90009?mt=8f3a&lang=zh";

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// What zbarimg reads from the image, after the quiet zone the code lacks.
QString decodeQr(const QImage& code)
{
    // The white border is a fifth of the code's width but at least 40 pixels: a code 120 wide gets
    // 40 and one 300 wide gets 60.
    const int margin = qMax(40, code.width() / 5);
    QImage framed(code.width() + 2 * margin, code.height() + 2 * margin, QImage::Format_RGB32);
    framed.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is saved.
    QPainter(&framed).drawImage(margin, margin, code);
    // Removes itself and the picture when the function returns, on the early returns as well.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (!framed.save(path))
        return QStringLiteral("<not saved>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), path});
    // Also false when the program couldn't be started, which initTestCase makes unlikely by
    // looking it up first. Failures come back as bracketed text, so the caller's comparison prints
    // the reason.
    if (!zbar.waitForFinished(20000))
        return QStringLiteral("<zbarimg hung>");
    // zbarimg ends its output with a line break, which trimmed() removes before the comparison.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}
} // namespace

// The start page of the standard edition and its three invitation dialogs,
// inside a home window so the dialogs and the copy notices land where a user
// sees them.
class TestStartMeetingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void waitsForTheRoomNumber();
    void startUsesTheStoredDefaults();
    void linkDialogShowsTheLinkUpToItsMarker_data();
    void linkDialogShowsTheLinkUpToItsMarker();
    void linkCopiedOnceGivesOneNotice();
    void invitationText_data();
    void invitationText();
    void removedPasswordLeavesItsLineOut();
    void longNameIsElidedButCopiedWhole();
    void qrCodeCarriesTheWholeLink();
    void qrCodeOfNothingIsNoImage();
    void acceptedRoomChangeAsksForTheRoomOnce();
    void languageChangeKeepsTheRoom();

private:
    void _fireRoom(const char* password);
    // Goes through m_home without a check, so it may be called only between init and cleanup.
    StartMeetingPage* _page() const { return m_home->startPage(); }

    FakeKorvSdk m_sdk;
    QPointer<HomeWidget> m_home;
};

void TestStartMeetingPage::initTestCase()
{
    // Set before the configuration is first asked, so that the manager can't have settled on
    // another edition; the next line confirms that the setting took effect.
    qputenv("ZK_EDITION", "standard");
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Without the decoder the QR tests couldn't tell a wrong code from an unread one. Failing here
    // stops the run before the first test function.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QFAIL("zbarimg (zbar-tools) is needed to read the QR codes");
}

void TestStartMeetingPage::init()
{
    // Cleared before the window is built, so requests sent while it opens are still on record. A
    // test that counts requests has to clear them again itself.
    m_sdk.clearRequests();
    adaptor()->reUserInfo();
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestStartMeetingPage::cleanup()
{
    delete m_home.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends a room result as the SDK would, from a foreign thread, and returns once the page has had
// the chance to take it in. An empty string stands for a room without a password.
void TestStartMeetingPage::_fireRoom(const char* password)
{
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    // The lambda captures this array by value, so the callback has its own hold on the bytes while
    // it runs on the other thread.
    const QByteArray p(password);
    m_sdk.fire(
        [p](IKorvSDKCallbacks& callbacks) {
            ZkCloudMeetingRoomResult room;
            room.meetingNumber = ZkString("90009");
            room.password = ZkString(p.constData());
            room.displayName = ZkString("Ann 的会议室");
            callbacks.onMeetingRoomConfigResult(room);
        },
        FakeKorvSdk::Thread::Foreign);
    // A timeout leaves only this helper: the test is marked as failed, but the calling function
    // continues with its next line.
    QTRY_COMPARE(rooms.count(), 1);
    // The adaptor's signal has been counted by now, but the page may still have queued work; this
    // completes it before the caller looks at the labels.
    QCoreApplication::processEvents();
}

// Goes through three states: no number yet, number received through the SDK, and number replaced
// directly. While waiting, the buttons are disabled and the loading animation runs; the number
// ends both.
void TestStartMeetingPage::waitsForTheRoomNumber()
{
    Ui::StartMeetingPage* ui = _page()->form();
    QCOMPARE(ui->tv_title->text(), QStringLiteral("发起会议"));
    QVERIFY(!ui->bt_start_meeting->isEnabled());
    QVERIFY(!ui->bt_copy_join->isEnabled());
    QVERIFY(!ui->bt_copy_text->isEnabled());
    QCOMPARE(_page()->loadingMovie()->state(), QMovie::Running);
    QVERIFY(ui->tv_meeting_number->text().isEmpty());
    // Waiting, the start button keeps its blue gradient: its style sheet has no disabled look.
    const QImage waiting = ui->bt_start_meeting->grab().toImage();
    // Takes a pixel from the middle column but only two rows below the top edge, to stay clear of
    // the caption.
    const QColor middle = waiting.pixelColor(waiting.width() / 2, 2);
    // A grey look can't pass: its three channels are equal, and no value is both above 200 and
    // below 170. The message prints the colour that was found.
    QVERIFY2(middle.blue() > 200 && middle.red() < 170,
             qPrintable(QStringLiteral("%1,%2,%3").arg(middle.red()).arg(middle.green()).arg(middle.blue())));
    // A private deployment never offers the messaging app; the copy buttons stay.
    QVERIFY(ui->shareByWechatBtn->isHidden());
    QVERIFY(!ui->bt_copy_join->isHidden());

    _fireRoom("9009");
    QCOMPARE(ui->tv_meeting_number->text(), QStringLiteral("90009"));
    QVERIFY(ui->bt_start_meeting->isEnabled());
    QVERIFY(ui->bt_copy_join->isEnabled());
    QVERIFY(ui->bt_copy_text->isEnabled());
    QCOMPARE(_page()->loadingMovie()->state(), QMovie::NotRunning);
    QVERIFY(!_page()->loadingLabel()->isVisible());

    _page()->setMeetingNum(QStringLiteral("90010"));
    QCOMPARE(ui->tv_meeting_number->text(), QStringLiteral("90010"));
    QVERIFY(ui->bt_start_meeting->isEnabled());
}

void TestStartMeetingPage::startUsesTheStoredDefaults()
{
    ZkTest::signInAs(m_sdk, 7);
    _page()->setMeetingNum(QStringLiteral("90009"));
    // Stored as false beforehand, so that the final check can only succeed if the click itself
    // changed the entry to true.
    ZkCache::instance()->set(false, ZkCacheKey::useMicCameraMuteDefault());
    // The flag is one-shot: the meeting the home window would open consumes it.
    disconnect(_page(), &StartMeetingPage::sigMeetingStart, m_home, nullptr);
    QSignalSpy starts(_page(), &StartMeetingPage::sigMeetingStart);
    QTest::mouseClick(_page()->form()->bt_start_meeting, Qt::LeftButton);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.at(0).at(0).toString(), QStringLiteral("90009"));
    // The fallback is false, so a missing entry fails just like one left unchanged.
    QVERIFY(ZkCache::instance()->getBool(ZkCacheKey::useMicCameraMuteDefault(), false));
}

// The cut depends on the marker and not on the question mark: the second row has a query without
// mt and stays whole. The third row adds tags, which must appear as text in the label and on the
// clipboard.
void TestStartMeetingPage::linkDialogShowsTheLinkUpToItsMarker_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    QTest::newRow("marker") << QString::fromLatin1(kShareUrl) << QStringLiteral("https://meet.mivolane.test/j/90009");
    QTest::newRow("no marker") << QStringLiteral("https://meet.mivolane.test/j/90009?lang=zh")
                               << QStringLiteral("https://meet.mivolane.test/j/90009?lang=zh");
    QTest::newRow("markup") << QStringLiteral("https://meet.mivolane.test/j/<b>9</b><img src=x>?mt=1")
                            << QStringLiteral("https://meet.mivolane.test/j/<b>9</b><img src=x>");
}

void TestStartMeetingPage::linkDialogShowsTheLinkUpToItsMarker()
{
    QFETCH(QString, link);
    QFETCH(QString, shown);
    _page()->setMeetingNum(QStringLiteral("90009"));
    // The arguments are told apart by position alone: the display name comes first and the link
    // third.
    _page()->setConfConfig(QStringLiteral("Ann"), QString(), link, QStringLiteral("90009"), QString(), QString(),
                           QString(), QString());
    QSignalSpy copied(_page(), &StartMeetingPage::sigJoinLink);
    QTest::mouseClick(_page()->form()->bt_copy_join, Qt::LeftButton);
    ConfJoinLinkDialog* dialog = _page()->linkDialog();
    QVERIFY(dialog);
    // The page opens the dialog, but its parent is the home window.
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(m_home));
    QCOMPARE(dialog->objectName(), QStringLiteral("ConfJoinLinkDialog"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->form()->lb_link->text(), shown);
    QCOMPARE(dialog->form()->lb_link->textFormat(), Qt::PlainText);
    QTest::mouseClick(dialog->form()->bt_copy, Qt::LeftButton);
    // The copy button also closes the dialog, and the check doesn't poll, so this must happen
    // during the click.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    // The home window hears of the whole link.
    QCOMPARE(copied.count(), 1);
    QCOMPARE(copied.at(0).at(0).toString(), link);
}

// Opens and closes the dialog three times before copying. If each opening added another connection
// for the copy signal, the fourth would deliver it four times; the test demands exactly one.
void TestStartMeetingPage::linkCopiedOnceGivesOneNotice()
{
    _page()->setMeetingNum(QStringLiteral("90009"));
    _page()->setConfConfig(QStringLiteral("Ann"), QString(), QString::fromLatin1(kShareUrl), QStringLiteral("90009"),
                           QString(), QString(), QString(), QString());
    QSignalSpy copied(_page(), &StartMeetingPage::sigJoinLink);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(_page()->form()->bt_copy_join, Qt::LeftButton);
        QVERIFY(_page()->linkDialog()->isVisible());
        QTest::mouseClick(_page()->linkDialog()->form()->bt_close, Qt::LeftButton);
        QVERIFY(!_page()->linkDialog()->isVisible());
    }
    QCOMPARE(copied.count(), 0);
    QTest::mouseClick(_page()->form()->bt_copy_join, Qt::LeftButton);
    QTest::mouseClick(_page()->linkDialog()->form()->bt_copy, Qt::LeftButton);
    QCOMPARE(copied.count(), 1);

    JoinMeetingNotice* notice = m_home->currentNotice();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->titleLabel()->text(), QStringLiteral("链接已复制到剪切板中"));
    // This compares the notice's top left corner, which sits at half the home window's width and
    // 28 pixels below its top; the notice itself isn't centred there.
    QCOMPARE(notice->pos(), m_home->mapToGlobal(QPoint(m_home->width() / 2, 28)));
    QVERIFY(notice->isHideTimerActive());
}

void TestStartMeetingPage::invitationText_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("lines");
    // Seven lines including the two blank ones; a password adds an eighth at the end.
    const QStringList head{QStringLiteral("Ann 的会议室 邀请您参加视频会议"), QString(),
                           QStringLiteral("客户端入会链接："), QString::fromLatin1(kShareUrl), QString(),
                           QStringLiteral("硬件终端入会："), QStringLiteral("拨打云会议室号：90009")};
    QTest::newRow("password") << QByteArray("9009") << (head + QStringList{QStringLiteral("入会密码：9009")});
    QTest::newRow("no password") << QByteArray() << head;
}

void TestStartMeetingPage::invitationText()
{
    QFETCH(QByteArray, password);
    QFETCH(QStringList, lines);
    // The password goes in by both routes, here as part of the room and below in setConfConfig.
    // For the row without one, constData() of an empty array points to an empty string and isn't
    // null, so the helper gets a valid pointer.
    _fireRoom(password.constData());
    _page()->setConfConfig(QStringLiteral("Ann 的会议室"), QString(), QString::fromLatin1(kShareUrl),
                           QStringLiteral("90009"), QString::fromUtf8(password), QStringLiteral("+8610,,90009#"),
                           QStringLiteral("90009#"), QStringLiteral("010-80000000"));
    QSignalSpy copied(_page(), &StartMeetingPage::sigJoinText);
    QTest::mouseClick(_page()->form()->bt_copy_text, Qt::LeftButton);
    ConfJoinTextDialog* dialog = _page()->textDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->form()->lb_22->isVisible(), !password.isEmpty());
    // A private deployment has no telephone dial-in.
    QVERIFY(!dialog->form()->lb_title_phone->isVisible());
    QVERIFY(!dialog->form()->lb_qmb_prompt->isVisible());
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QTest::mouseClick(dialog->form()->bt_copy, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(copied.count(), 1);
    const QString text = QGuiApplication::clipboard()->text();
    // Comparing the split lists checks the order, the blank lines and the number of lines in one
    // step; a line break at the end would show as an extra empty item.
    QCOMPARE(text.split(QLatin1Char('\n')), lines);
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.contains(QLatin1Char('\r')));
    QCOMPARE(m_home->currentNotice()->titleLabel()->text(), QStringLiteral("邀请信息已复制到剪切板中"));
}

// The two sources disagree on purpose: setConfConfig still holds 9009 when the later room result
// says there is none. The later result must win, both in the label and in the copied text.
void TestStartMeetingPage::removedPasswordLeavesItsLineOut()
{
    _fireRoom("9009");
    _page()->setConfConfig(QStringLiteral("Ann"), QString(), QString::fromLatin1(kShareUrl), QStringLiteral("90009"),
                           QStringLiteral("9009"), QString(), QString(), QString());
    // The password is removed in the settings after the room's texts came.
    _fireRoom("");
    QTest::mouseClick(_page()->form()->bt_copy_text, Qt::LeftButton);
    QVERIFY(_page()->textDialog()->form()->lb_22->isHidden());
    QVERIFY(!_page()->textDialog()->invitationText().contains(QStringLiteral("入会密码")));
}

void TestStartMeetingPage::longNameIsElidedButCopiedWhole()
{
    const QString name = QStringLiteral("一个名字非常非常非常非常非常非常非常非常非常长的会议室") + QString(40, QLatin1Char('x'));
    const QString link = QStringLiteral("https://meet.mivolane.test/j/") + QString(120, QLatin1Char('a'));
    _page()->setMeetingNum(QStringLiteral("90009"));
    _page()->setConfConfig(name, QString(), link, QStringLiteral("90009"), QString(), QString(), QString(), QString());
    QTest::mouseClick(_page()->form()->bt_copy_text, Qt::LeftButton);
    Ui::ConfJoinTextDialog* ui = _page()->textDialog()->form();
    // 0x2026 is the single ellipsis character that replaces the part cut off.
    QVERIFY(ui->lb_title2->text().endsWith(QChar(0x2026)));
    // Measured with the label's own font, since the width of the same text depends on it; the
    // elided title, ellipsis included, may take up at most 310 pixels.
    QVERIFY(ui->lb_title2->fontMetrics().horizontalAdvance(ui->lb_title2->text()) <= 310);
    QVERIFY(ui->lb_11->text().endsWith(QChar(0x2026)));
    // The text must be built from the stored name and link. Taking it from the labels would copy
    // the ellipses.
    const QString text = _page()->textDialog()->invitationText();
    QVERIFY(text.startsWith(name + QStringLiteral(" 邀请您参加视频会议\n")));
    QVERIFY(text.contains(QLatin1Char('\n') + link + QLatin1Char('\n')));
}

void TestStartMeetingPage::qrCodeCarriesTheWholeLink()
{
    _page()->setMeetingNum(QStringLiteral("90009"));
    _page()->setConfConfig(QStringLiteral("Ann"), QString(), QString::fromLatin1(kShareUrl), QStringLiteral("90009"),
                           QString(), QString(), QString(), QString());
    // The WeChat button is hidden in a private deployment; the dialog is still the page's.
    _page()->onJoinWeChatClicked();
    ConfJoinWechatDialog* dialog = _page()->wechatDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->objectName(), QStringLiteral("ConfJoinWechatDialog"));
    // Reads back the code that the user sees, already scaled to 120 by 120, so decoding it proves
    // that the scaling left it readable.
    const QPixmap shown = dialog->form()->label_2->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.size(), QSize(120, 120));
    QCOMPARE(decodeQr(shown.toImage()), QString::fromLatin1(kShareUrl));

    // Unscaled: ten pixels a module, no quiet zone (the corner module is dark).
    QPixmap code;
    ConfJoinWechatDialog::GernerateQRCode(QStringLiteral("meeting 90009"), code, 10);
    QVERIFY(!code.isNull());
    // The last argument sets the pixels per module, so the width has to be a multiple of 10
    // whatever the number of modules.
    QCOMPARE(code.width() % 10, 0);
    QCOMPARE(code.toImage().pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(decodeQr(code.toImage()), QStringLiteral("meeting 90009"));
}

// No link was given to the page here, so the dialog has nothing to encode and its label must stay
// without a picture.
void TestStartMeetingPage::qrCodeOfNothingIsNoImage()
{
    _page()->onJoinWeChatClicked();
    QVERIFY(_page()->wechatDialog()->form()->label_2->pixmap(Qt::ReturnByValue).isNull());
    // The function returns its code through this argument. Starting from a 4 by 4 pixmap shows
    // that empty text leaves the caller's image in place, neither cleared nor replaced by a code
    // of another size.
    QPixmap kept(4, 4);
    kept.fill(Qt::red);
    ConfJoinWechatDialog::GernerateQRCode(QString(), kept, 10);
    QCOMPARE(kept.size(), QSize(4, 4));
}

void TestStartMeetingPage::acceptedRoomChangeAsksForTheRoomOnce()
{
    // Drops the requests the home window sent while opening, so the counts below belong to
    // updateConfConfigResult alone.
    m_sdk.clearRequests();
    // A non-zero result means the change was not accepted, so asking again would bring nothing
    // new; only 0 leads to a request, and to exactly one.
    _page()->updateConfConfigResult(5);
    QCOMPARE(m_sdk.requests(kGetMeetingRoomConfigSlot).size(), 0);
    _page()->updateConfConfigResult(0);
    QCOMPARE(m_sdk.requests(kGetMeetingRoomConfigSlot).size(), 1);
}

// Setting the interface texts again on a language change could overwrite labels that hold room
// data, so those must be filled in anew. The dialog is opened first because it has to exist to
// receive the event.
void TestStartMeetingPage::languageChangeKeepsTheRoom()
{
    _fireRoom("");
    _page()->setConfConfig(QStringLiteral("Ann"), QString(), QString::fromLatin1(kShareUrl), QStringLiteral("90009"),
                           QString(), QString(), QString(), QString());
    QTest::mouseClick(_page()->form()->bt_copy_join, Qt::LeftButton);
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent() delivers at once, so the labels can be compared straight afterwards. Page and
    // dialog are each sent the event, as this call doesn't pass it on to other windows.
    QCoreApplication::sendEvent(_page(), &languageChange);
    QCoreApplication::sendEvent(_page()->linkDialog(), &languageChange);
    QCOMPARE(_page()->form()->tv_meeting_number->text(), QStringLiteral("90009"));
    QCOMPARE(_page()->form()->lb_password->text(), QStringLiteral("未设置入会密码"));
    // The link must come back in its shortened form, without the marker and what follows it, and
    // not as the whole address given to setConfConfig.
    QCOMPARE(_page()->linkDialog()->form()->lb_link->text(), QStringLiteral("https://meet.mivolane.test/j/90009"));
}

ZK_TEST_MAIN(TestStartMeetingPage)
#include "tst_startmeetingpage.moc"
