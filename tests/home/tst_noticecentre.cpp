/*
 * Drives a real home window against a fake SDK and checks how it reacts to unread counts, pushed
 * notices, meetings and the recordings reminder. The fake plays the service in both directions: it
 * records the requests the window makes, and fires callbacks from a foreign thread that reach the
 * window as adaptor signals. The adaptor and the fake are shared by the whole run, while init()
 * and cleanup() build and delete the home window around each data row, so what a window remembers,
 * such as having had its first count, starts afresh. Tests that count requests clear the record
 * just before the step they examine.
 */
#include "app/ZkApp.h"
#include "home/HomeWidget.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "web/H5Manager.h"
#include "web/NoticeCenterWeb.h"

#include "ui_HomeWidget.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// These two numbers select which recorded requests m_sdk.requests() returns: those for the unread
// count and those for expiring recordings.
constexpr int kUnreadCountSlot = 35;
constexpr int kExpiringRecordingsSlot = 162;
const QString kUnreadIcon = QStringLiteral(":/res/SettingsPage/menu_notice_unread.png");
const QString kNormalIcon = QStringLiteral(":/res/SettingsPage/menu_notice_normal.png");
// The extra field is itself JSON stored as a string, hence the doubled escaping. It is what tells
// the kinds apart here: this announcement and kMessage share msgType 13, but only the announcement
// has a showType in extra.
const QString kAnnouncement = QStringLiteral("{\"msgId\":\"a1\",\"msgType\":13,\"extra\":\"{\\\"showType\\\":1}\"}");
const QString kOtherAnnouncement = QStringLiteral("{\"msgId\":\"a2\",\"msgType\":15,\"extra\":\"{\\\"showType\\\":2}\"}");
const QString kMessage = QStringLiteral("{\"msgId\":\"m1\",\"msgType\":13,\"extra\":\"{}\"}");

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

// The notice centre of a public deployment: the unread mark, announcements
// popping up 2 s after the count that carries them, held while a meeting
// runs, the list and detail windows, and the recordings reminder.
class TestNoticeCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtWithTheEdition();
    void firstCountPopsItsNoticeUp_data();
    void firstCountPopsItsNoticeUp();
    void laterCountsOnlyMark_data();
    void laterCountsOnlyMark();
    void pushedAnnouncement_data();
    void pushedAnnouncement();
    void announcementHeldDuringAMeeting();
    void heldAnnouncementStaysWhenTheListIsOpen();
    void messageDuringAMeetingMarksAgainAfterIt();
    void reportedHeightShowsThePopupCentred();
    void noticeButtonOpensTheList();
    void openedNoticeGetsItsOwnWindow();
    void incomingCallHidesTheNoticeWindows();
    void recordingsReminder();

private:
    void _answerCount(int unread, const QString& notice);
    void _push(const QString& notice);
    // Waits for the pop-up to be sized, however long a loaded machine takes.
    bool _popupResized();
    QString _markIcon() const;
    ZkMeetingWindow* _startMeeting();

    FakeKorvSdk m_sdk;
    ZkTest::RecordingNavigator m_navigator;
    QPointer<HomeWidget> m_home;
};

// The edition and the fake SDK are set before init(), so the adaptor starts with both in place.
// The user id 41 given here turns up again in the list address checked by
// noticeButtonOpensTheList().
void TestNoticeCentre::initTestCase()
{
    qputenv("ZK_EDITION", "public");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkWindowNavigator::install(&m_navigator);
    ZkTest::signInAs(m_sdk, 41);
}

void TestNoticeCentre::init()
{
    // Must come before the window is built: building it sends the requests that
    // builtWithTheEdition() counts, and those of the previous window would be added to them.
    m_sdk.clearRequests();
    adaptor()->signedInAccount().displayName = QStringLiteral("Ann");
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestNoticeCentre::cleanup()
{
    ZkTest::deleteHomeAndMeetingWindows();
}

// Plays the service's answer to an unread count request. The callback runs on another thread, so
// the helper waits for the adaptor's signal and then processes events, letting queued reactions
// finish before the caller looks at the window. A timeout marks the test as failed but returns
// only from this helper, so the caller's next lines still run.
void TestNoticeCentre::_answerCount(int unread, const QString& notice)
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigGetUnreadNotificationMsgsCountResponse);
    // Named and captured by value so that the bytes behind constData() outlive the callback that
    // reads them.
    const QByteArray text = notice.toUtf8();
    m_sdk.fire([unread, text](IKorvSDKCallbacks& callbacks) {
        callbacks.onGetUnreadNotificationMsgsCountResult(unread, text.constData());
    }, FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
}

void TestNoticeCentre::_push(const QString& notice)
{
    QSignalSpy pushes(adaptor(), &KorvSdkAdaptor::sigReceiveNotificationMsg);
    const QByteArray text = notice.toUtf8();
    m_sdk.fire([text](IKorvSDKCallbacks& callbacks) { callbacks.onReceiveNotificationMsg(text.constData()); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(pushes.count(), 1);
    QCoreApplication::processEvents();
}

// Call it right after the answer that should pop a notice up. The starting size is taken on entry,
// so a resize that has already happened would go unseen and the wait would run its full 30 s and
// return false.
bool TestNoticeCentre::_popupResized()
{
    const QSize before = m_home->announcementPopup()->size();
    return QTest::qWaitFor([this, before] { return m_home->announcementPopup()->size() != before; }, 30000);
}

QString TestNoticeCentre::_markIcon() const
{
    return m_home->form()->ckbt_notice->icon();
}

// Gives null if no meeting window came up, so callers check the result before using it.
ZkMeetingWindow* TestNoticeCentre::_startMeeting()
{
    m_home->onStartMeeting(QStringLiteral("80001"));
    return m_home->meetingWindow();
}

void TestNoticeCentre::builtWithTheEdition()
{
    QVERIFY(!m_home->form()->ckbt_notice->isHidden());
    QVERIFY(m_home->noticeListWindow() && m_home->noticeListWindow()->isHidden());
    QVERIFY(m_home->spareNoticeDetail() && m_home->spareNoticeDetail()->isHidden());
    NoticeCenterWeb* popup = m_home->announcementPopup();
    QVERIFY(popup && popup->isHidden());
    QVERIFY(popup->noticeUrl().endsWith(QLatin1String("#/announcement")));
    QCOMPARE(popup->width(), 420);
    QCOMPARE(_markIcon(), kNormalIcon);
    // One count and one recordings request, none of the choices made yet.
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), 1);
    const QList<FakeKorvSdk::Request> recordings = m_sdk.requests(kExpiringRecordingsSlot);
    // Exactly one, with three false flags. recordingsReminder() follows the same three flags as
    // the user's choices turn them true.
    QCOMPARE(recordings.size(), 1);
    QCOMPARE(recordings.first().arguments, (QVariantList{false, false, false}));
}

// The further column is the unread count less the notice on show, and not below zero: 3 gives 2, 1
// gives 0, and 0 stays 0. The last row also shows that the pop-up depends on the notice carried
// and the mark on the number, since a count of 0 pops up without marking.
void TestNoticeCentre::firstCountPopsItsNoticeUp_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("further");
    QTest::addColumn<QString>("mark");
    // The height counts the notices besides the one shown.
    QTest::newRow("three unread") << 3 << 2 << kUnreadIcon;
    QTest::newRow("only this one") << 1 << 0 << kUnreadIcon;
    QTest::newRow("none said unread") << 0 << 0 << kNormalIcon;
}

void TestNoticeCentre::firstCountPopsItsNoticeUp()
{
    QFETCH(int, unread);
    QFETCH(int, further);
    _answerCount(unread, kAnnouncement);
    QTEST(_markIcon(), "mark");
    QVERIFY(_popupResized());
    // A separate instance works out the expected height, so no pixel value is fixed here. What the
    // comparison checks is that the window used this notice and this number of further ones.
    NoticeCenterWeb reference;
    QCOMPARE(m_home->announcementPopup()->size(), QSize(420, reference.getWidgetHeight(kAnnouncement, further)));
    QCOMPARE(m_home->announcementPopup()->unreadNum(), further);
}

void TestNoticeCentre::laterCountsOnlyMark_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<QString>("mark");
    QTest::newRow("still unread") << 2 << kUnreadIcon;
    QTest::newRow("all read") << 0 << kNormalIcon;
}

// Three answers in a row: an empty one, one with 4 unread that pops its notice up, and the row's
// own with a different announcement. The last may change the mark but must leave the pop-up at the
// size it had.
void TestNoticeCentre::laterCountsOnlyMark()
{
    // An empty first answer pops nothing up and leaves the next one its chance.
    _answerCount(0, QString());
    _answerCount(4, kAnnouncement);
    QVERIFY(_popupResized());
    const QSize shown = m_home->announcementPopup()->size();
    QFETCH(int, unread);
    _answerCount(unread, kOtherAnnouncement);
    QTEST(_markIcon(), "mark");
    QCOMPARE(m_home->announcementPopup()->size(), shown);
}

// A pushed announcement makes the window ask for a fresh count only when neither the list nor the
// pop-up is open.
void TestNoticeCentre::pushedAnnouncement_data()
{
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<bool>("popupOpen");
    QTest::addColumn<bool>("asksForCount");
    QTest::newRow("nothing open") << false << false << true;
    QTest::newRow("list open") << true << false << false;
    QTest::newRow("pop-up open") << false << true << false;
}

void TestNoticeCentre::pushedAnnouncement()
{
    QFETCH(bool, listOpen);
    QFETCH(bool, popupOpen);
    QFETCH(bool, asksForCount);
    _answerCount(0, QString());
    m_home->noticeListWindow()->setVisible(listOpen);
    m_home->announcementPopup()->setVisible(popupOpen);
    // Drops the request made while the window was built, so that the next check counts only what
    // the push caused.
    m_sdk.clearRequests();
    _push(kOtherAnnouncement);
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), asksForCount ? 1 : 0);
    if (!asksForCount)
        return;
    // The answer pops the pushed announcement up, whatever notice it carries, and leaves the mark.
    _answerCount(5, kAnnouncement);
    QCOMPARE(_markIcon(), kNormalIcon);
    QVERIFY(_popupResized());
    NoticeCenterWeb reference;
    // The height comes from the pushed announcement, not from the one in the answer, while the
    // number comes from the answer: 5 unread less the one shown is 4.
    QCOMPARE(m_home->announcementPopup()->height(), reference.getWidgetHeight(kOtherAnnouncement, 4));
}

// Follows an announcement pushed during a meeting: no count is requested until the meeting ends,
// and the pop-up is sized only after that request is answered.
void TestNoticeCentre::announcementHeldDuringAMeeting()
{
    _answerCount(0, QString());
    QVERIFY(_startMeeting());
    m_sdk.clearRequests();
    _push(kOtherAnnouncement);
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), 0);
    const QSize before = m_home->announcementPopup()->size();
    QVERIFY(!m_home->announcementPopup()->isVisible());

    // The test raises the meeting window's own signal to end the meeting. The home window lets go
    // of the meeting window and sends the request before emit returns, so the checks below need no
    // waiting.
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QVERIFY(!m_home->meetingWindow());
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), 1);
    QCOMPARE(m_home->announcementPopup()->size(), before);
    _answerCount(2, kAnnouncement);
    // The announcement held through the meeting is the one that pops up.
    QVERIFY(_popupResized());
    NoticeCenterWeb reference;
    // An answer of 2 leaves 1 further notice besides the one shown.
    QCOMPARE(m_home->announcementPopup()->height(), reference.getWidgetHeight(kOtherAnnouncement, 1));
}

// When the meeting ends with the list open, the held announcement causes no count request. The
// second meeting ends with the list hidden, which would bring out a request if the announcement
// were still being held.
void TestNoticeCentre::heldAnnouncementStaysWhenTheListIsOpen()
{
    _answerCount(0, QString());
    QVERIFY(_startMeeting());
    _push(kOtherAnnouncement);
    m_home->noticeListWindow()->show();
    m_sdk.clearRequests();
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), 0);
    // Only once: a later meeting's end asks nothing for it.
    m_home->noticeListWindow()->hide();
    QVERIFY(_startMeeting());
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), 0);
}

// A plain message differs from an announcement: it sets the mark at once, even during the meeting.
// An answer of 0 then clears the mark, and the end of the meeting sets it again without a new
// answer from the service.
void TestNoticeCentre::messageDuringAMeetingMarksAgainAfterIt()
{
    _answerCount(0, QString());
    ZkMeetingWindow* meeting = _startMeeting();
    QVERIFY(meeting);
    QTRY_VERIFY_WITH_TIMEOUT(meeting->isVisible(), 5000);
    _push(kMessage);
    QCOMPARE(_markIcon(), kUnreadIcon);
    _answerCount(0, QString());
    QCOMPARE(_markIcon(), kNormalIcon);
    emit meeting->sigMeetingFinished(QStringLiteral("STATE:200"));
    QCOMPARE(_markIcon(), kUnreadIcon);
}

void TestNoticeCentre::reportedHeightShowsThePopupCentred()
{
    NoticeCenterWeb* popup = m_home->announcementPopup();
    // Sets a known size, different from the 640 reported next, so the later check can tell that
    // the report did not resize the pop-up.
    popup->resize(420, 219);
    emit H5Manager::getInstance()->sigAnnouncementWebHeight(640);
    // Still hidden straight after the signal: the pop-up is shown a moment later, hence the timed
    // wait that follows.
    QVERIFY(popup->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 1000);
    // The reported height is only logged.
    QCOMPARE(popup->height(), 219);
    // Compares the frames, title bar included. The tolerance of 2 pixels allows for centres
    // rounded to whole pixels, as with the odd height of 219.
    QVERIFY2(qAbs(popup->frameGeometry().center().x() - m_home->frameGeometry().center().x()) <= 2,
             qPrintable(QString::number(popup->x())));
    QVERIFY2(qAbs(popup->frameGeometry().center().y() - m_home->frameGeometry().center().y()) <= 2,
             qPrintable(QString::number(popup->y())));

    // A page asking for the list hides the pop-up and opens the list.
    emit H5Manager::getInstance()->sigOpenNotificationCenter();
    QVERIFY(popup->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(m_home->noticeListWindow()->isVisible(), 1000);
}

void TestNoticeCentre::noticeButtonOpensTheList()
{
    // A count without a notice sets the mark and has nothing to pop up, leaving the button as the
    // only way to the list in this test.
    _answerCount(3, QString());
    QCOMPARE(_markIcon(), kUnreadIcon);
    NoticeCenterWeb* list = m_home->noticeListWindow();
    QTest::mouseClick(m_home->form()->ckbt_notice, Qt::LeftButton);
    QCOMPARE(_markIcon(), kNormalIcon);
    QVERIFY(list->noticeUrl().contains(QLatin1String("?userProfileId=41&securityKey=")));
    // The list is the page without a fragment; the pop-up and the detail windows end in
    // #/announcement and #/detail.
    QVERIFY(!list->noticeUrl().contains(QLatin1Char('#')));
    QCOMPARE(list->windowTitle(), QStringLiteral("消息中心"));
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 1000);
    // Pushed while the list shows: handed to the list, no pop-up, no mark.
    m_sdk.clearRequests();
    _push(kOtherAnnouncement);
    _push(kMessage);
    QCOMPARE(m_sdk.requests(kUnreadCountSlot).size(), 0);
    QCOMPARE(_markIcon(), kNormalIcon);
    // Its close button hides it.
    emit list->sigCloseAction();
    QVERIFY(list->isHidden());
}

void TestNoticeCentre::openedNoticeGetsItsOwnWindow()
{
    // Collects the notice windows under the home window, leaving out the list, the pop-up and the
    // current spare, so that only opened details remain. It searches afresh on each call, which
    // lets the end of the test see that one has gone.
    const auto details = [this] {
        QList<NoticeCenterWeb*> windows;
        for (NoticeCenterWeb* window : m_home->findChildren<NoticeCenterWeb*>()) {
            if (window != m_home->noticeListWindow() && window != m_home->announcementPopup() &&
                window != m_home->spareNoticeDetail())
                windows << window;
        }
        return windows;
    };
    emit m_home->noticeListWindow()->onReceiveH5Msg(kAnnouncement);
    emit m_home->announcementPopup()->onReceiveH5Msg(kMessage);
    const QList<NoticeCenterWeb*> opened = details();
    QCOMPARE(opened.size(), 2);
    QStringList titles;
    for (NoticeCenterWeb* window : opened) {
        QVERIFY(window->isVisible());
        QVERIFY(window->noticeUrl().endsWith(QLatin1String("#/detail")));
        titles << window->windowTitle();
    }
    // Sorted because the test does not depend on the order in which findChildren() returns the
    // windows. The two titles also show that the kind is taken from the notice, not from the
    // window that passed it on.
    titles.sort();
    QCOMPARE(titles, (QStringList{QStringLiteral("公告"), QStringLiteral("消息")}));

    // Closing hides the window at once and deletes it later. The QPointer turns null on deletion,
    // where a plain pointer would be left dangling.
    QPointer<NoticeCenterWeb> closed = opened.first();
    emit closed->sigCloseAction();
    QVERIFY(!closed->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(closed.isNull(), 4000);
    QCOMPARE(details().size(), 1);
}

void TestNoticeCentre::incomingCallHidesTheNoticeWindows()
{
    // All three are shown first, since two or more of them start hidden and the check after the
    // call would otherwise prove nothing.
    for (NoticeCenterWeb* window : {m_home->noticeListWindow(), m_home->announcementPopup(), m_home->spareNoticeDetail()})
        window->show();
    m_home->onCallInvited(ZkCallInfo());
    for (NoticeCenterWeb* window : {m_home->noticeListWindow(), m_home->announcementPopup(), m_home->spareNoticeDetail()})
        QVERIFY(window->isHidden());
}

void TestNoticeCentre::recordingsReminder()
{
    // Sends a reminder for count files that expire in 3 days, and waits for it as _answerCount()
    // does. The markup in the file name is deliberate input for the label check below.
    const auto remind = [this](int count) {
        QSignalSpy reminders(adaptor(), &KorvSdkAdaptor::sigNearExpiredVodNotice);
        m_sdk.fire([count](IKorvSDKCallbacks& callbacks) {
            ZkNearExpiredVodNoticeInfo info;
            info.name = ZkString("周会<b>录制</b>.mp4");
            info.count = count;
            info.cleanDays = 3;
            info.popupNotice = true;
            callbacks.onNearExpiredVodNoticeInfo(info);
        }, FakeKorvSdk::Thread::Foreign);
        QTRY_COMPARE(reminders.count(), 1);
        QCoreApplication::processEvents();
    };
    const auto pressButton = [this](const QString& text) {
        for (ZkDialogButton* button : m_home->recordingsExpiryDialog()->findChildren<ZkDialogButton*>()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                // Leaves the loop at once, because the click closes the dialog and the remaining
                // buttons in the list may go with it.
                return true;
            }
        }
        return false;
    };
    const QString folderIcon = m_home->form()->ckbt_folder->icon();

    // Count 0: the dialog, but the folder keeps its icon.
    remind(0);
    QCOMPARE(m_home->form()->ckbt_folder->icon(), folderIcon);
    // Together with the next wait this brackets the delay: no dialog after 1.5 s, but a visible
    // one within about 3 s of the reminder.
    QTest::qWait(1500);
    QVERIFY(!m_home->recordingsExpiryDialog());
    QTRY_VERIFY_WITH_TIMEOUT(m_home->recordingsExpiryDialog() && m_home->recordingsExpiryDialog()->isVisible(), 1500);
    // The file name is shown as text.
    QList<QLabel*> labels = m_home->recordingsExpiryDialog()->findChildren<QLabel*>();
    const auto message = std::find_if(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text().startsWith(QStringLiteral("“周会<b>录制</b>.mp4”"));
    });
    QVERIFY(message != labels.end());
    // With Qt's default AutoText the <b> in the name could be taken as formatting and vanish from
    // the message.
    QCOMPARE((*message)->textFormat(), Qt::PlainText);
    QCOMPARE((*message)->text(), QStringLiteral("“周会<b>录制</b>.mp4”等0个文件将于3天后到期，到期后文件将被删除，若需保留文件请前往下载"));

    for (QCheckBox* box : m_home->recordingsExpiryDialog()->findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("本周不再提醒"))
            box->setChecked(true);
    }
    m_sdk.clearRequests();
    QVERIFY(pressButton(QStringLiteral("查看详情")));
    QVERIFY(!m_home->recordingsExpiryDialog());
    QCOMPARE(m_sdk.requests(kExpiringRecordingsSlot).size(), 1);
    // Ticking the box and pressing the details button have turned the second and third flags true;
    // the first is still false.
    QCOMPARE(m_sdk.requests(kExpiringRecordingsSlot).first().arguments, (QVariantList{false, true, true}));
    QCOMPARE(m_home->form()->outStackedWidget->currentIndex(), 2);
    QVERIFY(m_home->form()->ckbt_folder->isChecked());
    QCOMPARE(m_home->form()->ckbt_folder->icon(), QStringLiteral(":/res/FolderPage/menu_share_center_normal.png"));

    // A later reminder with files marks the folder; the choices are never reset.
    remind(2);
    QCOMPARE(m_home->form()->ckbt_folder->icon(), QStringLiteral(":/res/FolderPage/menu_share_center_unread.png"));
    QTRY_VERIFY_WITH_TIMEOUT(m_home->recordingsExpiryDialog(), 3000);
    m_sdk.clearRequests();
    QVERIFY(pressButton(QStringLiteral("我知道了")));
    // The other button adds the first flag, and the two set through the earlier dialog are still
    // true, so the choices build up over the window's life.
    QCOMPARE(m_sdk.requests(kExpiringRecordingsSlot).first().arguments, (QVariantList{true, true, true}));
}

ZK_TEST_MAIN(TestNoticeCentre)
#include "tst_noticecentre.moc"
