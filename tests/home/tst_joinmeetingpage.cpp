/*
 * Tests the join page with its call list, next-meeting strip and stored mute choices, and on their
 * own the delegate that draws and handles a call row and the home menu button. Most tests build a
 * local page, feed it through the slots that take SDK results, and read back the widgets or the
 * arguments of sigMeetingStart. A fake SDK signs in one user at the start, because the stored
 * choices belong to a user. Adaptor and cache outlive the single tests, so the two mute defaults
 * are cleared before each one. The avatar test also measures memory and event-loop delay while a
 * row is painted.
 */
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "home/CallRecordItem.h"
#include "home/HomeLeftMenuItemButton.h"
#include "home/JoinMeetingPage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/EventLoopLatency.h"
#include "support/FakeKorvSdk.h"
#include "support/PictureBomb.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"

#include "ui_JoinMeetingPage.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
ZkCallRecord record(const QString& name, const QString& number, bool ownRoom = false)
{
    ZkCallRecord row;
    row.displayName = name;
    row.number = number;
    row.isOwnRoom = ownRoom;
    return row;
}

// Reads the model the view shows, so the result has the current filter and row order applied, not
// the raw history.
QStringList shownNumbers(const Ui::JoinMeetingPage* ui)
{
    QStringList numbers;
    QAbstractItemModel* model = ui->tvw_cdr->model();
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << CallRecordItem::recordOf(model->index(row, 0)).number;
    return numbers;
}
} // namespace

class TestJoinMeetingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void ownRoomComesFirst();
    void typedNumberIsSentAsTyped_data();
    void typedNumberIsSentAsTyped();
    void searchIsAPattern_data();
    void searchIsAPattern();
    void clickFillsDoubleClickJoins();
    void rowButtonArea_data();
    void rowButtonArea();
    void rowNameIsDrawnAsGiven();
    void rowAvatarOnScreen_data();
    void rowAvatarOnScreen();
    void nextMeetingStrip();
    void durationText_data();
    void durationText();
    void defaultsWithNothingStored();
    void menuButtonText();

private:
    // Leaves the room in the adaptor, where it remains for the tests that follow.
    void _giveRoom(const char* number, const char* name);

    // Passed to the adaptor by address, so it lives as long as the test object.
    FakeKorvSdk m_sdk;
};

void TestJoinMeetingPage::initTestCase()
{
    // The fake must be in place before init(), which then runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // The choices live in the signed-in user's store.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkAccountInfo account;
            account.userId = 7;
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
        },
        FakeKorvSdk::Thread::Foreign);
    // The login callback arrives from another thread. Going on before the user is known would let
    // the tests touch the store too early.
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->getUserId(), 7LL);
}

void TestJoinMeetingPage::init()
{
    KorvSdkAdaptor::getInstance()->reUserInfo();
    // A value saved by one test would otherwise pass for a default in the next.
    // useMicCameraMuteDefault() isn't cleared here, so a test that reads it sets it first.
    ZkCache::instance()->remove(QStringList{ZkCacheKey::cameraMuteDefault(), ZkCacheKey::micMuteDefault()});
}

// Delivers a room as the SDK would, from a foreign thread, and waits for the adaptor's signal. The
// strings are copied into the lambda, so they stay valid until it has run there.
void TestJoinMeetingPage::_giveRoom(const char* number, const char* name)
{
    QSignalSpy rooms(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    const QByteArray n(number);
    const QByteArray d(name);
    m_sdk.fire(
        [n, d](IKorvSDKCallbacks& callbacks) {
            ZkCloudMeetingRoomResult room;
            room.meetingNumber = ZkString(n.constData());
            room.displayName = ZkString(d.constData());
            callbacks.onMeetingRoomConfigResult(room);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(rooms.count(), 1);
}

void TestJoinMeetingPage::ownRoomComesFirst()
{
    _giveRoom("90009", "Ann's room");
    JoinMeetingPage page;
    Ui::JoinMeetingPage* ui = page.form();
    // The room is second in the history and must move to the front. The two equal Bob rows both
    // stay: duplicates aren't merged.
    page.onCallHistoryCallback({record("Bob", "200002"), record("Room", "90009"), record("Bob", "200002")});
    QCOMPARE(shownNumbers(ui), QStringList({"90009", "200002", "200002"}));

    // Without the room in the history, a row is made for it, named after the room.
    page.onCallHistoryCallback({record("Bob", "200002")});
    // This call supplies the number for the missing row; its name comes from the room the adaptor
    // was given above.
    page.userMeetingNumber(QStringLiteral("90009"));
    QCOMPARE(shownNumbers(ui), QStringList({"90009", "200002"}));
    const ZkCallRecord own = CallRecordItem::recordOf(ui->tvw_cdr->model()->index(0, 0));
    QCOMPARE(own.displayName, QStringLiteral("Ann's room"));
    QCOMPARE(own.kind, QStringLiteral("CONFERENCE"));
    QVERIFY(own.isOwnRoom);
    QCOMPARE(own.direction, 3);
}

void TestJoinMeetingPage::typedNumberIsSentAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("emitted");
    QTest::newRow("empty") << "" << "";
    // Blanks are not empty, so this row starts a meeting where the one above gives a toast.
    QTest::newRow("blanks only") << "   " << "   ";
    QTest::newRow("padded") << " 90001 " << " 90001 ";
}

void TestJoinMeetingPage::typedNumberIsSentAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, emitted);
    JoinMeetingPage page;
    page.show();
    QSignalSpy starts(&page, &JoinMeetingPage::sigMeetingStart);
    // Set to true beforehand, so that the false read at the end can only come from the page.
    ZkCache::instance()->set(true, ZkCacheKey::useMicCameraMuteDefault());
    page.form()->et_meeting_number->setText(typed);
    QTest::keyClick(page.form()->et_meeting_number, Qt::Key_Return);
    // With nothing typed the page stays put and explains itself with a toast.
    if (emitted.isEmpty()) {
        QCOMPARE(starts.count(), 0);
        QVERIFY(ZkToast::instance()->currentToast());
        return;
    }
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.first().value(0).toString(), emitted);
    // Argument 1 carries the event id when a meeting is started from the strip; for a typed number
    // it is null, not just empty.
    QVERIFY(starts.first().value(1).toString().isNull());
    // The meeting window takes this page's choices, not the stored defaults.
    QCOMPARE(ZkCache::instance()->getBool(ZkCacheKey::useMicCameraMuteDefault(), true), false);
}

void TestJoinMeetingPage::searchIsAPattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("part of a number") << "12" << QStringList({"2001201", "312"});
    // One arbitrary character is enough to match, so the four rows remain. A literal full stop
    // occurs in 3.14 alone.
    QTest::newRow("full stop is any character") << "." << QStringList({"2001201", "312", "3.14", "+8613"});
    QTest::newRow("escaped full stop") << "3\\.1" << QStringList({"3.14"});
    // A pattern that can't be compiled empties the list instead of being ignored.
    QTest::newRow("opening parenthesis, an invalid pattern") << "(" << QStringList();
    // The plus is a repeat sign in a pattern, so it needs the backslash to be found as a
    // character.
    QTest::newRow("escaped plus") << "\\+86" << QStringList({"+8613"});
    QTest::newRow("other letter case") << "ann" << QStringList();
    // Found through the display name, as the number 2001201 has no letters: the filter covers
    // both.
    QTest::newRow("name") << "Ann" << QStringList({"2001201"});
}

void TestJoinMeetingPage::searchIsAPattern()
{
    QFETCH(QString, typed);
    JoinMeetingPage page;
    page.onCallHistoryCallback(
        {record("Ann", "2001201"), record("Bob", "312"), record("Pi", "3.14"), record("China", "+8613")});
    page.form()->et_meeting_number->setText(typed);
    // Compares whole lists, so the order of the rows counts as well as their number.
    QTEST(shownNumbers(page.form()), "shown");
    auto* delegate = qobject_cast<CallRecordItem*>(page.form()->tvw_cdr->itemDelegate());
    QCOMPARE(delegate->currentSearchText(), typed.trimmed());
}

void TestJoinMeetingPage::clickFillsDoubleClickJoins()
{
    JoinMeetingPage page;
    Ui::JoinMeetingPage* ui = page.form();
    page.onCallHistoryCallback({record("Ann", "200001"), record("Bob", "200002")});
    QSignalSpy starts(&page, &JoinMeetingPage::sigMeetingStart);
    QAbstractItemModel* model = ui->tvw_cdr->model();
    // The slots are called with an index directly, so no mouse position or shown window is needed.
    page.onItemClicked(model->index(1, 0));
    QCOMPARE(ui->et_meeting_number->text(), QStringLiteral("200002"));
    // Filling the field does not filter the list.
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(starts.count(), 0);
    // Joins with the number and name of the double-clicked row, not with the text in the field,
    // which still holds Bob's number afterwards.
    page.onItemDoubleClicked(model->index(0, 0));
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.first().value(0).toString(), QStringLiteral("200001"));
    QCOMPARE(starts.first().value(2).toString(), QStringLiteral("Ann"));
    QCOMPARE(ui->et_meeting_number->text(), QStringLiteral("200002"));
}

void TestJoinMeetingPage::rowButtonArea_data()
{
    QTest::addColumn<bool>("ownRoom");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("calls");
    // A 600x52 row: the call button at (420, 10) 80x32, the enter button at (499, 10) 80x28.
    QTest::newRow("call button") << false << QPoint(450, 20) << int(Qt::LeftButton) << true;
    QTest::newRow("beside it") << false << QPoint(100, 20) << int(Qt::LeftButton) << false;
    QTest::newRow("enter button of own room") << true << QPoint(530, 20) << int(Qt::LeftButton) << true;
    // The own room has the enter button in place of the call button, and 450 is left of its edge
    // at 499, so this is an ordinary click on the row.
    QTest::newRow("call area of own room") << true << QPoint(450, 20) << int(Qt::LeftButton) << false;
    QTest::newRow("right button on call button") << false << QPoint(450, 20) << int(Qt::RightButton) << false;
}

// Sends mouse events straight to the delegate, without a view. A release has to end in exactly one
// of the two signals: a call on the row's button, a plain click elsewhere.
void TestJoinMeetingPage::rowButtonArea()
{
    QFETCH(bool, ownRoom);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    CallRecordItem delegate;
    QStandardItemModel model;
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(record("Ann", "200001", ownRoom)), CallRecordItem::RecordRole);
    model.appendRow(item);
    QStyleOptionViewItem option;
    // With the row at the origin, the event positions are also positions within the row.
    option.rect = QRect(0, 0, 600, 52);
    QSignalSpy callRequests(&delegate, &CallRecordItem::callButtonClicked);
    QSignalSpy clicks(&delegate, &CallRecordItem::itemClicked);
    // On a release the pressed button is named as the cause, but is no longer among the buttons
    // held.
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::MouseButton(button), Qt::NoButton, Qt::NoModifier);
    QVERIFY(delegate.editorEvent(&release, &model, option, model.index(0, 0)));
    QFETCH(bool, calls);
    QCOMPARE(callRequests.count(), calls ? 1 : 0);
    QCOMPARE(clicks.count(), calls ? 0 : 1);

    // A double-click anywhere calls.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // (5, 5) is outside both buttons, yet the count goes up by one: from 1 to 2 if the release
    // called, else from 0 to 1.
    delegate.editorEvent(&twice, &model, option, model.index(0, 0));
    QCOMPARE(callRequests.count(), calls ? 2 : 1);
}

// Paints one row into an image and looks for the blue that marks a search match. The text searched
// for begins with U+202E, the right-to-left override; if the delegate dropped it from the name,
// nothing would match and no blue would appear.
void TestJoinMeetingPage::rowNameIsDrawnAsGiven()
{
    // Every character of the name stays, so a typed text found in it is found in the row.
    const QString typed = QStringLiteral("\u202Eg");
    CallRecordItem delegate;
    delegate.searchText(typed);
    QStandardItemModel model;
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(record(QStringLiteral("Bob\u202Egnp.exe"), QStringLiteral("200001"))),
                  CallRecordItem::RecordRole);
    model.appendRow(item);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 600, 52);
    QImage row(600, 52, QImage::Format_ARGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    int blue = 0;
    // This area starts right of the avatar, which ends at x = 56, and stops before the call button
    // at 420, so blue in either can't count.
    for (int y = 10; y < 27; ++y)
        for (int x = 66; x < 416; ++x) {
            const QColor c = row.pixelColor(x, y);
            // White, black and grey have equal red and blue and give 0; pure blue gives 255.
            blue += c.blue() - c.red() > 100 ? 1 : 0;
        }
    QVERIFY(blue > 0);
}

void TestJoinMeetingPage::rowAvatarOnScreen_data()
{
    QTest::addColumn<int>("bombSide");
    QTest::addColumn<QColor>("pictureColour");
    // A plain picture shows in the row's avatar place, rounded.
    QTest::newRow("picture") << 0 << QColor(Qt::red);
    // 16000 x 16000 black pixels (a gigabyte decoded): never decoded, the
    // contact's default shows, the window keeps answering.
    QTest::newRow("picture bomb") << 16000 << QColor();
}

// Puts a picture file where the avatar cache keeps the download for the row's url, then shows the
// row and compares the pixel at the avatar's centre. The limits on memory and stall time would be
// broken if the huge picture were decoded.
void TestJoinMeetingPage::rowAvatarOnScreen()
{
    QFETCH(int, bombSide);
    QFETCH(QColor, pictureColour);
    // The tag makes the url, and so the file, differ between the data rows; a space in it becomes
    // a hyphen.
    const QString url = QStringLiteral("https://avatars.test/row-%1.png").arg(QTest::currentDataTag()).replace(' ', '-');
    const QString file = QDir(ZkConfig::avatarDirectory()).filePath(ZkAvatarCache::downloadKey(url));
    if (bombSide > 0) {
        QVERIFY(ZkTest::writePictureBomb(file, bombSide));
    } else {
        // A single colour, so that scaling down leaves the centre pixel as it was.
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(pictureColour);
        QVERIFY(picture.save(file, "PNG"));
    }
    ZkCallRecord row = record("Ann", "200001");
    row.kind = QStringLiteral("SOFT");
    row.avatarUrl = url;

    JoinMeetingPage page;
    page.resize(640, 480);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Taken after the window is up and before the row exists, so the cost of opening the page
    // isn't charged to the avatar.
    ZkTest::resetPeakResident();
    const qint64 startBytes = ZkTest::residentBytes();
    ZkTest::EventLoopLatency latency;
    page.onCallHistoryCallback({row});
    QWidget* viewport = page.form()->tvw_cdr->viewport();
    const QRect rowRect = page.form()->tvw_cdr->visualRect(page.form()->tvw_cdr->model()->index(0, 0));
    QVERIFY(!rowRect.isEmpty());
    // The avatar is 36 pixels square, 20 from the left and centred in height. In a row 52 high it
    // starts at (52 - 1 - 35) / 2 = 8, which puts its centre 26 below the top.
    const QPoint avatarCentre(rowRect.left() + 20 + 18, rowRect.top() + (rowRect.height() - 1 - 35) / 2 + 18);

    // The default is scaled as for the row before its centre pixel is read, because smoothing may
    // alter the colour.
    const QColor expected = pictureColour.isValid()
                                ? pictureColour
                                : QImage(QStringLiteral(":/res/home/contact_big.png"))
                                      .scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .pixelColor(18, 18);
    // Grabs again until the colour is right, since the picture may appear some time after the
    // first paint.
    QTRY_COMPARE(viewport->grab().toImage().pixelColor(avatarCentre), expected);
    // Not in the row's text area.
    QVERIFY(viewport->grab().toImage().pixelColor(rowRect.left() + 5, avatarCentre.y()) != expected);

    // Uses the peak, so memory taken and given back in between is still seen. A full decode at
    // four bytes a pixel would need about 1 GB against the 64 MB allowed.
    const qint64 grownBytes = ZkTest::peakResidentBytes() - startBytes;
    QVERIFY2(grownBytes < 64 * 1024 * 1024, qPrintable(QStringLiteral("memory grew %1 MB").arg(grownBytes >> 20)));
    // Loose, for a loaded machine: decoding while painting stalled it for many seconds.
    QVERIFY2(latency.worstMs() < 1000, qPrintable(QStringLiteral("the loop stalled %1 ms").arg(latency.worstMs())));
    QFile::remove(file);
}

void TestJoinMeetingPage::nextMeetingStrip()
{
    JoinMeetingPage page;
    page.show();
    Ui::JoinMeetingPage* ui = page.form();
    // isHidden() asks about the strip's own state, whereas isVisible() would also depend on its
    // parents.
    QVERIFY(ui->scheduleView->isHidden());
    QSignalSpy starts(&page, &JoinMeetingPage::sigMeetingStart);
    // click() works on a button that isn't visible, so the page itself must refuse while it has no
    // meeting.
    ui->confEnterBtn->click();
    QCOMPARE(starts.count(), 0);

    // In this result text2 is the title, text4 the number and text5 the event id. The start is a
    // number in milliseconds, but the end travels as decimal text in text3.
    ZkTheLatestMeetingResult next;
    next.text2 = ZkString("<b>Weekly sync</b>");
    next.text4 = ZkString("90001");
    next.text5 = ZkString("evt-1");
    next.value = QDateTime(QDate(2021, 8, 7), QTime(23, 0)).toMSecsSinceEpoch();
    const QByteArray end = QByteArray::number(QDateTime(QDate(2021, 8, 8), QTime(1, 0)).toMSecsSinceEpoch());
    next.text3 = ZkString(end.constData());
    page.onLatestMeeting(next);
    QVERIFY(!ui->scheduleView->isHidden());
    // A title from the service is shown as text, never as markup.
    QCOMPARE(ui->confNameLabel->textFormat(), Qt::PlainText);
    QCOMPARE(ui->confNameLabel->text(), QStringLiteral("<b>Weekly sync</b>"));
    QCOMPARE(ui->confDuringLabel->text(), QStringLiteral("2021-08-07 23:00 ~ 01:00+1"));
    ui->confEnterBtn->click();
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.first().value(0).toString(), QStringLiteral("90001"));
    QCOMPARE(starts.first().value(1).toString(), QStringLiteral("evt-1"));

    // A result code other than zero takes the strip away, even though the other fields still
    // describe a meeting.
    next.resultCode = 1;
    page.onLatestMeeting(next);
    QVERIFY(ui->scheduleView->isHidden());
}

void TestJoinMeetingPage::durationText_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("text");
    const QDateTime start(QDate(2021, 8, 7), QTime(23, 0));
    QTest::newRow("same day") << start << QDateTime(QDate(2021, 8, 7), QTime(23, 30)) << "2021-08-07 23:00 ~ 23:30";
    QTest::newRow("next day") << start << QDateTime(QDate(2021, 8, 8), QTime(1, 0)) << "2021-08-07 23:00 ~ 01:00+1";
    // "+1" says that the end falls on a later date; it doesn't count the days, so three days on
    // reads the same as one.
    QTest::newRow("three days") << start << QDateTime(QDate(2021, 8, 10), QTime(9, 0))
                                << "2021-08-07 23:00 ~ 09:00+1";
}

void TestJoinMeetingPage::durationText()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    // The times are built as local time and expected back as such, so the text must be made in
    // local time too.
    QTEST(JoinMeetingPage::_getDisplayDuring(start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()), "text");
}

void TestJoinMeetingPage::defaultsWithNothingStored()
{
    JoinMeetingPage page;
    page.loadAVDefaultSetting();
    // With no stored value both choices read as muted.
    QVERIFY(page.isMuteCamera());
    QVERIFY(page.isMuteAudio());
    // A stored false has to win over the default of true, which shows that the key is looked up
    // and not just tested for truth.
    ZkCache::instance()->set(false, ZkCacheKey::micMuteDefault());
    page.loadAVDefaultSetting();
    QVERIFY(!page.isMuteAudio());
    QVERIFY(!KorvSdkAdaptor::getInstance()->getJoinMeetingAudioStatus());
}

void TestJoinMeetingPage::menuButtonText()
{
    HomeLeftMenuItemButton button;
    button.setText(QStringLiteral("加入会议"));
    QCOMPARE(button.labelText(), QStringLiteral("加入会议"));
    // The text goes to an inner label, so the button's own text stays empty.
    QVERIFY(button.text().isEmpty());
    button.setStyleSheet(QStringLiteral("HomeLeftMenuItemButton{qproperty-icon: url(:/res/home/myself.png);}"));
    // A qproperty from a style sheet is applied when the widget is polished. This button is never
    // shown, so that has to be forced.
    button.ensurePolished();
    QCOMPARE(button.getIcon(), QStringLiteral(":/res/home/myself.png"));
    QString colour = QStringLiteral("#CC393946");
    // The argument is changed in place and loses its "#", so callers need a variable they can
    // spare.
    button.setTextColor(colour);
    QCOMPARE(colour, QStringLiteral("CC393946"));
    auto* label = button.findChild<QLabel*>(QStringLiteral("textLabel"));
    // The leading CC doesn't reach the label as transparency: the expected colour is the opaque 39
    // 39 46.
    QCOMPARE(label->palette().color(label->foregroundRole()), QColor(0x39, 0x39, 0x46));
}

ZK_TEST_MAIN(TestJoinMeetingPage)
#include "tst_joinmeetingpage.moc"
