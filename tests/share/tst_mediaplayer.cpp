/*
 * Runs the media player window against a fake SDK and checks what it asks for, emits and shows. A
 * test hands file paths to a player, the fake answers each path's kind from its suffix and records
 * the requests by slot number, and events fired through the fake's callbacks move the player's
 * state and time. The fake is shared by the tests and is installed before the adaptor is
 * initialised; its record is cleared before each one. Sharing starts go out late, so a test must
 * let them settle before it counts them. The last three tests exercise single widgets without a
 * player.
 */
#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareMediaPack.h"
#include "share/ShareMediaPlayer.h"
#include "share/ShareMediaPlayerForm.h"
#include "share/ZkPlayerAudioBackground.h"
#include "share/ZkPlayerMediaItem.h"
#include "share/ZkPlayerMenu.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QParallelAnimationGroup>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace KorvSDK;

namespace {
// Slots of the SDK the player asks.
constexpr int kStartSharing = 93;
constexpr int kStopSharing = 94;
constexpr int kStartCapture = 95;
constexpr int kPauseCapture = 96;
constexpr int kResumeCapture = 97;
constexpr int kStopCapture = 98;
constexpr int kSeek = 105;
constexpr int kVolume = 106;

// Kinds by name, as a service would report them.
ZkMediaFileType kindOf(const QString& path)
{
    // A path with no known suffix returns the type as constructed, which the tests see as kind 0.
    // The match is case-sensitive, so "/m/a.MP3" would be unrecognised too.
    ZkMediaFileType type;
    if (path.endsWith(QLatin1String(".mp4")) || path.endsWith(QLatin1String(".mkv"))) {
        type.kind = 3;
        type.width = 1280;
        type.height = 720;
    } else if (path.endsWith(QLatin1String(".mp3"))) {
        type.kind = 1;
    }
    return type;
}

using Actions = QList<QPair<int, int>>;

// Keeps the first two arguments of each emission, in order, so one comparison checks the values,
// the order and the number of signals: mediaAction(2, 3) followed by mediaAction(3, 3) becomes
// {{2, 3}, {3, 3}}.
Actions actionsOf(const QSignalSpy& spy)
{
    Actions actions;
    for (const QList<QVariant>& call : spy)
        actions << qMakePair(call.at(0).toInt(), call.at(1).toInt());
    return actions;
}
} // namespace

// Tests that need a player build their own on the stack, so play lists and states do not carry
// over; the fake SDK does, with whatever it recorded since it was last cleared.
class TestMediaPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void threeFilesGiveRowsHighlightAndCounts();
    void firstVideoStartsCaptureAndTwoShares();
    void switchingKinds_data();
    void switchingKinds();
    void unrecognisedAfterVideoEmptiesTheList();
    void eventsDriveStateAndTime();
    void timeText_data();
    void timeText();
    void lastProgressAdvancesOnce();
    void playButtonByState();
    void playWithFilesButNoneCurrentStartsTheFirst();
    void deleteAllResetsThePanel();
    void rowDeleteInLoopModeMovesHighlight();
    void deletingTheOnlyRow();
    void replaceListsOnlyTheNewFiles();
    void doubleClickRules();
    void openedDuringSharingStopsOnceOnAdding();
    void playModeMenuChangesButtonsAtOnce();
    void volumeDotAndMicButton();
    void seekingOnRelease();
    void foldingMovesPanelAndButton();
    void closeReportsAndStops();
    void mediaItemLooks();
    void menuWithOtherModeSelectsNothing();
    void audioBackgroundAnimation();

private:
    // The mouse comes over the row, whose delete button then shows, and presses it.
    static void _pressDelete(ZkPlayerMediaItem* item)
    {
        // sendEvent() delivers at once, so the row has reacted before the press. The button
        // reports on the press itself, so no release is sent.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(item, &enter);
        QTest::mousePress(item->clearButton(), Qt::LeftButton);
    }
    // Position and duration are in milliseconds: 3599000 is shown as 59:59.
    void _fire(int type, int position, int duration, bool flag2 = false);
    // Returns once every sharing start scheduled so far has gone out: a
    // longer timer started after them fires after them.
    static void _settle();
    QList<ZkTest::FakeKorvSdk::Request> _requests(int slot) const { return m_sdk.requests(slot); }

    // The adaptor is given this object's address for the whole run; as a member it outlives the
    // players the tests build on their stacks.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestMediaPlayer::initTestCase()
{
    // Must come before init(), so that the adaptor is initialised against the fake.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    // A result other than 0 fails initTestCase(), and Qt Test then runs none of the test
    // functions.
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_sdk.setMediaFileTypeAnswer(kindOf);
}

// Qt Test calls this before each test function and each data row. Only the recorded requests go;
// the answer for file kinds set in initTestCase() stays in force.
void TestMediaPlayer::init()
{
    m_sdk.clearRequests();
}

void TestMediaPlayer::_settle()
{
    QTimer marker;
    marker.setSingleShot(true);
    // A default coarse timer may fire up to 5 percent off its interval, here as early as 950 ms,
    // which would eat into the margin over the sharing starts.
    marker.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(1000);
    // wait() runs the event loop, which is what lets the player's own timers fire meanwhile. The
    // 10 seconds only bound a stalled run. A failed QVERIFY leaves this helper alone: the calling
    // test is marked failed but goes on.
    QVERIFY(fired.wait(10000));
}

// By the checks in eventsDriveStateAndTime(), type 0 means opened, 2 playing, 3 paused, 4 stopped
// and 5 progress, while 1 gives StateOther.
void TestMediaPlayer::_fire(int type, int position, int duration, bool flag2)
{
    // Tests look at the player straight after _fire() without running an event loop, so they rely
    // on the callback being delivered, and acted on, before this returns.
    m_sdk.fire(
        [=](IKorvSDKCallbacks& callbacks) {
            // values[0] keeps its default; the tests feed the player only through positions 1 and
            // 2 and flag2.
            ZkMediaFileEventArg arg;
            arg.values[1] = position;
            arg.values[2] = duration;
            arg.flag2 = flag2;
            callbacks.onShareMediaFileStatusChanged(ZkMediaFileEventType(type), arg);
        },
        ZkTest::FakeKorvSdk::Thread::Calling);
}

void TestMediaPlayer::threeFilesGiveRowsHighlightAndCounts()
{
    ShareMediaPlayer player(false);
    // The third name looks like markup, which a label guessing its format could render as rich
    // text. It has no closing tag on purpose of the path: the slash in one would count as a
    // directory separator and shorten the name.
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3", "/m/<i>c<b>.mp3"});
    const ShareMediaPlayerForm* ui = player.form();
    QCOMPARE(ui->playListWidget->rowCount(), 3);
    QCOMPARE(player.mediaItems().size(), 3);
    // Table rows and mediaItems() must keep the same order, since other tests pick a row's widget
    // by its list index.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(ui->playListWidget->cellWidget(row, 0), player.mediaItems().at(row));
    QCOMPARE(player.mediaItems().at(0)->itemState(), ZkPlayerMediaItem::Selected);
    QCOMPARE(player.mediaItems().at(1)->itemState(), ZkPlayerMediaItem::Normal);
    QCOMPARE(player.mediaItems().at(2)->name(), QStringLiteral("<i>c<b>.mp3"));
    QCOMPARE(player.mediaItems().at(2)->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(ui->playListInfoLabel->text(), QStringLiteral("3个本地文件"));
    QCOMPARE(ui->titleLabel->text(), QStringLiteral("a.mp3"));
    QCOMPARE(ui->titleLabel->textFormat(), Qt::PlainText);
    // The first file is current and the default mode does not wrap round, so there is nothing
    // before it; in Loop mode the same button is enabled.
    QVERIFY(!ui->preBtn->isEnabled());
    QVERIFY(ui->nextBtn->isEnabled());
    QVERIFY(ui->playBtn->isEnabled());
    QCOMPARE(player.size(), QSize(960, 628));
    QCOMPARE(player.windowTitle(), QStringLiteral("播放"));
}

void TestMediaPlayer::firstVideoStartsCaptureAndTwoShares()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/first.mp4"});
    // Nothing was being captured before the first file, so no stop may be sent ahead of its start.
    QCOMPARE(_requests(kStopCapture).size(), 0);
    const auto captures = _requests(kStartCapture);
    QCOMPARE(captures.size(), 1);
    QCOMPARE(captures.first().arguments.at(0).toInt(), 3);
    // The path travels as bytes inside a list argument, hence toList() and then toByteArray()
    // rather than toString().
    QCOMPARE(captures.first().arguments.at(1).toList().at(0).toByteArray(), QByteArray("/m/first.mp4"));
    QCOMPARE(player.currentKind(), 3);
    QVERIFY(player.videoTile());
    QVERIFY(player.form()->audioBGContainer->isHidden());
    // The new kind and the change of file each start the share, with mode 3.
    _settle();
    const auto shares = _requests(kStartSharing);
    QCOMPARE(shares.size(), 2);
    for (const auto& share : shares)
        QCOMPARE(share.arguments.at(0).toInt(), 3);
}

void TestMediaPlayer::switchingKinds_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<int>("captures");
    QTest::addColumn<int>("kindAfter");
    QTest::addColumn<int>("shares");
    QTest::newRow("audio to video") << "/m/a.mp3" << "/m/b.mp4" << Actions{{6, 3}} << 1 << 3 << 2;
    // Both directions between audio and video report {6, 3}, so the second number is not simply
    // the new kind: here it is 3 although the kind afterwards is 1.
    QTest::newRow("video to audio") << "/m/a.mp4" << "/m/b.mp3" << Actions{{6, 3}} << 1 << 1 << 2;
    // Both suffixes give kind 3. With no change of kind there is no action and only one sharing
    // start, but the capture is still restarted for the new file.
    QTest::newRow("video to video") << "/m/a.mp4" << "/m/b.mkv" << Actions{} << 1 << 3 << 1;
    QTest::newRow("audio to unknown") << "/m/a.mp3" << "/m/b.txt" << Actions{{5, 0}} << 1 << 0 << 2;
}

void TestMediaPlayer::switchingKinds()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(Actions, actions);
    QFETCH(int, captures);
    QFETCH(int, kindAfter);
    QFETCH(int, shares);
    ShareMediaPlayer player(false);
    // Attached before the first list goes in, so the comparison below also proves that the first
    // file emitted nothing.
    QSignalSpy spy(&player, &ShareMediaPlayer::mediaAction);
    player.updateMediaList({first, second});
    // Lets the first file's sharing starts go out before the record is cleared. Without the wait
    // they would land in the second settling period and be counted with those of the switch.
    _settle();
    m_sdk.clearRequests();
    player.playList()->next();
    QCOMPARE(actionsOf(spy), actions);
    QCOMPARE(_requests(kStopCapture).size(), 1);
    QCOMPARE(_requests(kStartCapture).size(), captures);
    QCOMPARE(player.currentKind(), kindAfter);
    // An unrecognised file after audio leaves both entries in the list; after a video the list is
    // emptied, as unrecognisedAfterVideoEmptiesTheList() checks.
    QCOMPARE(player.playList()->mediaCount(), 2);
    _settle();
    // Two sharing starts for a new kind (an unrecognised file too, with mode
    // 0), one for the same kind; each with the mode of the new kind.
    const auto starts = _requests(kStartSharing);
    QCOMPARE(starts.size(), shares);
    for (const auto& start : starts)
        QCOMPARE(start.arguments.at(0).toInt(), kindAfter);
}

void TestMediaPlayer::unrecognisedAfterVideoEmptiesTheList()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp4", "/m/notes.txt"});
    // Drops the capture of a.mp4, so the single start counted below can only belong to notes.txt.
    m_sdk.clearRequests();
    player.playList()->next();
    QCOMPARE(player.playList()->mediaCount(), 0);
    QCOMPARE(player.form()->playListWidget->rowCount(), 0);
    QCOMPARE(player.form()->playListInfoLabel->text(), QStringLiteral("0个本地文件"));
    // The unrecognised path is asked for all the same, with the list emptied.
    QCOMPARE(_requests(kStartCapture).size(), 1);
    QCOMPARE(player.currentKind(), 0);
    QVERIFY(!player.form()->playBtn->isEnabled());
}

void TestMediaPlayer::eventsDriveStateAndTime()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3"});
    QCOMPARE(player.playerState(), int(ShareMediaPlayer::StateStopped));
    // Progress before the duration is known: the time moves, the knob stays at 0.
    _fire(5, 2000, 0);
    // 2000 ms gives 00:02 before the slash. The total stays an empty string until a duration is
    // known, unlike the 00:00 shown after the list is deleted.
    QCOMPARE(player.timeLabel()->text(),
             QStringLiteral("<font color = #e5ffffff >00:02/</font><font color = #99ffffff ></font>"));
    QCOMPARE(player.progressKnob()->x(), 0);
    _fire(0, 0, 3599000);
    QCOMPARE(player.playerState(), int(ShareMediaPlayer::StateOpened));
    QCOMPARE(player.duration(), qint64(3599000));
    _fire(2, 0, 3599000, true);
    QCOMPARE(player.playerState(), int(ShareMediaPlayer::StatePlaying));
    QVERIFY(player.form()->audioBGContainer->isPlaying());
    // The record has not been cleared since the test began, so a count of one also shows that
    // opening and early progress sent no volume.
    QCOMPARE(_requests(kVolume).size(), 1);
    QCOMPARE(_requests(kVolume).first().arguments.at(0).toDouble(), 0.5);
    // The button shows what a press would do, not the current state: the pause picture while
    // playing, the play picture while paused.
    QVERIFY(player.form()->playBtn->styleSheet().contains(QLatin1String("pause_normal")));
    _fire(5, 0, 3599000);
    QCOMPARE(player.timeLabel()->text(),
             QStringLiteral("<font color = #e5ffffff >00:00/</font><font color = #99ffffff >59:59</font>"));
    _fire(3, 0, 3599000);
    QCOMPARE(player.playerState(), int(ShareMediaPlayer::StatePaused));
    QVERIFY(!player.form()->audioBGContainer->isPlaying());
    QVERIFY(player.form()->playBtn->styleSheet().contains(QLatin1String("play_normal")));
    _fire(1, 0, 3599000);
    QCOMPARE(player.playerState(), int(ShareMediaPlayer::StateOther));
    _fire(4, 0, 3599000);
    QCOMPARE(player.playerState(), int(ShareMediaPlayer::StateStopped));
}

void TestMediaPlayer::timeText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00";
    // Milliseconds are cut off, not rounded: 999 / 1000 is 0 seconds.
    QTest::newRow("just under a second") << qint64(999) << "00:00";
    QTest::newRow("59:59") << qint64(3599000) << "59:59";
    // The hours field appears only from a full hour: 3599000 ms is 59 * 60 + 59 seconds and still
    // has two fields, while one second more gives three.
    QTest::newRow("one hour") << qint64(3600000) << "01:00:00";
    // Hours are not folded into days and may take three digits: 360000000 / 3600000 is 100.
    QTest::newRow("100 hours") << qint64(360000000) << "100:00:00";
}

void TestMediaPlayer::timeText()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(ShareMediaPlayer::timeText(ms), text);
}

void TestMediaPlayer::lastProgressAdvancesOnce()
{
    ShareMediaPlayer player(false);
    player.playList()->setPlayMode(QMediaPlaylist::Loop);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    // Created after the list is filled, so choosing the first file is not among the changes
    // counted.
    QSignalSpy changes(player.playList(), &ShareMediaPack::mediaChange);
    _fire(0, 0, 4000);
    // Only the report at exactly the duration steps on, once, 500 ms later.
    _fire(5, 3999, 4000);
    _fire(5, 4000, 4000);
    // 300 ms lies inside the 500 ms delay, so a change seen here would mean the player stepped on
    // at once or already at position 3999.
    QTest::qWait(300);
    QCOMPARE(changes.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 5000);
    // Waits longer than one more delay, so a second step from the same report would show up in the
    // count.
    QTest::qWait(700);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(player.playList()->index(), 1);
}

void TestMediaPlayer::playButtonByState()
{
    ShareMediaPlayer player(false);
    QSignalSpy spy(&player, &ShareMediaPlayer::mediaAction);
    player.updateMediaList({"/m/a.mp3"});
    _fire(2, 0, 1000);
    m_sdk.clearRequests();
    QTest::mouseClick(player.form()->playBtn, Qt::LeftButton);
    QCOMPARE(_requests(kPauseCapture).size(), 1);
    _fire(3, 0, 1000);
    QTest::mouseClick(player.form()->playBtn, Qt::LeftButton);
    // The same button now asks to resume, because event 3 has reported the pause in between.
    QCOMPARE(_requests(kResumeCapture).size(), 1);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(actionsOf(spy), (Actions{{2, 3}, {3, 3}}));
    // Stopped: the current file is chosen again, which restarts its capture.
    _fire(4, 0, 1000);
    m_sdk.clearRequests();
    QTest::mouseClick(player.form()->playBtn, Qt::LeftButton);
    QCOMPARE(_requests(kStartCapture).size(), 1);
    // Still the two signals from pausing and resuming: starting again from stopped sends a capture
    // request but no mediaAction.
    QCOMPARE(spy.size(), 2);
}

void TestMediaPlayer::playWithFilesButNoneCurrentStartsTheFirst()
{
    ShareMediaPlayer player(false);
    // In this mode, deleting the current file leaves none current although another remains. Loop
    // mode would move on to a neighbour, so play() would not have to pick a file.
    player.playList()->setPlayMode(QMediaPlaylist::CurrentItemInLoop);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3"});
    player.playList()->deleteMedia(0);
    QCOMPARE(player.playList()->index(), -1);
    m_sdk.clearRequests();
    player.play();
    // b.mp3 moved up from index 1 to 0 when a.mp3 was deleted, so index 0 is now the file whose
    // path is checked below.
    QCOMPARE(player.playList()->index(), 0);
    const auto captures = _requests(kStartCapture);
    QCOMPARE(captures.size(), 1);
    QCOMPARE(captures.first().arguments.at(1).toList().at(0).toByteArray(), QByteArray("/m/b.mp3"));
}

void TestMediaPlayer::deleteAllResetsThePanel()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    _fire(0, 0, 9000);
    // Moves the time and duration away from zero, so that the 00:00 texts after the deletion prove
    // a reset.
    _fire(5, 3000, 9000);
    m_sdk.clearRequests();
    QTest::mouseClick(player.form()->deleteBtn, Qt::LeftButton);
    QCOMPARE(player.form()->playListWidget->rowCount(), 0);
    QCOMPARE(player.mediaItems().size(), 0);
    QCOMPARE(player.playList()->mediaCount(), 0);
    QCOMPARE(player.form()->playListInfoLabel->text(), QStringLiteral("0个本地文件"));
    QCOMPARE(player.timeLabel()->text(),
             QStringLiteral("<font color = #e5ffffff >00:00/</font><font color = #99ffffff >00:00</font>"));
    // One stop for the whole list, not one for each of the three files.
    QCOMPARE(_requests(kStopCapture).size(), 1);
    QVERIFY(!player.form()->playBtn->isEnabled());
}

void TestMediaPlayer::rowDeleteInLoopModeMovesHighlight()
{
    ShareMediaPlayer player(false);
    player.playList()->setPlayMode(QMediaPlaylist::Loop);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    player.playList()->setMedia(QStringLiteral("/m/c.mp3"));
    // The row's own delete button: the row goes while its signal runs.
    QPointer<ZkPlayerMediaItem> last = player.mediaItems().at(2);
    // The deleted row is both last and current; Loop wraps round, so a.mp3 at index 0 becomes
    // current and is highlighted.
    _pressDelete(last);
    QCOMPARE(player.form()->playListWidget->rowCount(), 2);
    QCOMPARE(player.mediaItems().size(), 2);
    QCOMPARE(player.playList()->currentMedia(), QStringLiteral("/m/a.mp3"));
    QCOMPARE(player.mediaItems().at(0)->itemState(), ZkPlayerMediaItem::Selected);
    // The widget is still needed while its own signal runs, so its destruction is awaited through
    // the event loop rather than expected at once.
    QTRY_VERIFY(last.isNull());

    // Sequential, the last row current: no file stays current, no row highlighted.
    player.playList()->setPlayMode(QMediaPlaylist::Sequential);
    player.playList()->setMedia(QStringLiteral("/m/b.mp3"));
    // c.mp3 is already gone, so b.mp3 is the last row, at index 1, and Sequential has no file to
    // go on to.
    _pressDelete(player.mediaItems().at(1));
    QCOMPARE(player.playList()->index(), -1);
    QCOMPARE(player.mediaItems().size(), 1);
    QCOMPARE(player.mediaItems().at(0)->itemState(), ZkPlayerMediaItem::Normal);
}

void TestMediaPlayer::deletingTheOnlyRow()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/only.mp4"});
    _pressDelete(player.mediaItems().at(0));
    QCOMPARE(player.form()->playListWidget->rowCount(), 0);
    QCOMPARE(player.mediaItems().size(), 0);
    QCOMPARE(player.form()->playListInfoLabel->text(), QStringLiteral("0个本地文件"));
    QVERIFY(!player.form()->playBtn->isEnabled());
}

void TestMediaPlayer::replaceListsOnlyTheNewFiles()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    player.replaceMediaList({"/m/x.mp3", "/m/y.mp3"});
    // Two, not five: the three old files are dropped rather than added to, and the index starts
    // again at 0.
    QCOMPARE(player.playList()->mediaCount(), 2);
    QCOMPARE(player.playList()->at(0), QStringLiteral("/m/x.mp3"));
    QCOMPARE(player.playList()->at(1), QStringLiteral("/m/y.mp3"));
    QCOMPARE(player.playList()->index(), 0);
    QCOMPARE(player.form()->playListWidget->rowCount(), 2);
    QCOMPARE(player.mediaItems().at(0)->name(), QStringLiteral("x.mp3"));
    QCOMPARE(player.mediaItems().at(1)->name(), QStringLiteral("y.mp3"));
    QCOMPARE(player.mediaItems().at(0)->itemState(), ZkPlayerMediaItem::Selected);
    QCOMPARE(player.form()->playListWidget->cellWidget(1, 0), player.mediaItems().at(1));
}

void TestMediaPlayer::doubleClickRules()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
    QTableWidget* table = player.form()->playListWidget;
    _fire(2, 0, 1000);
    // The table's signal is emitted directly, which needs neither a shown window nor the position
    // of a cell.
    emit table->cellDoubleClicked(0, 0);
    QCOMPARE(player.playList()->index(), 0);
    _fire(3, 0, 1000);
    emit table->cellDoubleClicked(1, 0);
    // While paused, a double click on another row is ignored and the current file stays. While
    // playing or stopped, as the next steps show, it switches.
    QCOMPARE(player.playList()->index(), 0);
    _fire(2, 0, 1000);
    emit table->cellDoubleClicked(2, 0);
    QCOMPARE(player.playList()->index(), 2);
    QCOMPARE(player.mediaItems().at(2)->itemState(), ZkPlayerMediaItem::Selected);
    _fire(4, 0, 1000);
    emit table->cellDoubleClicked(1, 0);
    QCOMPARE(player.playList()->index(), 1);
}

void TestMediaPlayer::openedDuringSharingStopsOnceOnAdding()
{
    ShareMediaPlayer player(true);
    QSignalSpy spy(&player, &ShareMediaPlayer::mediaAction);
    player.updateMediaList({"/m/a.mp3"});
    QCOMPARE(spy.size(), 0);
    QTest::mouseClick(player.form()->addBtn, Qt::LeftButton);
    // Files given to a player opened during sharing emit nothing by themselves; pressing the add
    // button reports {0, 3}.
    QCOMPARE(actionsOf(spy), (Actions{{0, 3}}));
    player.updateMediaList({"/m/b.mp3"});
    player.updateMediaList({"/m/c.mp3"});
    // The first list after the press adds {5, 0} and the second adds nothing, so the stop is sent
    // once for one press of the button, however many lists follow.
    QCOMPARE(actionsOf(spy), (Actions{{0, 3}, {5, 0}}));
}

void TestMediaPlayer::playModeMenuChangesButtonsAtOnce()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3"});
    QVERIFY(!player.form()->preBtn->isEnabled());
    // Queued before the click because the menu is handled inside it: the mode is checked as soon
    // as mouseClick() returns, so the row must be chosen from the event loop that runs meanwhile.
    QTimer::singleShot(0, this, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<ZkPlayerMenu*>(widget)) {
                for (ZkMenuItem* row : menu->findChildren<ZkMenuItem*>()) {
                    if (row->payload().toInt() == QMediaPlaylist::Loop)
                        emit row->pressed(row->payload());
                }
            }
        }
    });
    QTest::mouseClick(player.form()->playModeBtn, Qt::LeftButton);
    QCOMPARE(player.playList()->playMode(), QMediaPlaylist::Loop);
    // Index 0 is still current, but Loop lets the previous button wrap round to the last file.
    QVERIFY(player.form()->preBtn->isEnabled());
    QVERIFY(player.form()->playModeBtn->styleSheet().contains(QLatin1String(":/icons/loop_play_normal.png")));
    // The menu is single-use.
    QTRY_VERIFY(player.findChildren<ZkPlayerMenu*>().isEmpty());
}

void TestMediaPlayer::volumeDotAndMicButton()
{
    ShareMediaPlayer player(false);
    player.show();
    // Positions below are mapped between widgets, so the window must be shown and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    const ShareMediaPlayerForm* ui = player.form();
    m_sdk.clearRequests();
    // A press at the bar's far left: volume 0, the mute picture, still not muted.
    const QPoint left = ui->volumeAxis->mapTo(&player, QPoint(0, 1));
    // The press goes to the player window itself, in its own coordinates, not to the bar.
    QTest::mousePress(&player, Qt::LeftButton, {}, left);
    QTest::mouseRelease(&player, Qt::LeftButton, {}, left);
    QCOMPARE(player.volume(), 0.0f);
    QCOMPARE(player.volumeLevel(), ShareMediaPlayer::VolumeMute);
    QVERIFY(!player.isMuted());
    QCOMPARE(_requests(kVolume).last().arguments.at(0).toDouble(), 0.0);
    // 0.7 of the travel exactly gives the high picture.
    const QPoint high = ui->volumeAxisContainer->mapTo(&player, QPoint(42 + 6, 12));
    QTest::mousePress(&player, Qt::LeftButton, {}, high);
    QTest::mouseRelease(&player, Qt::LeftButton, {}, high);
    QCOMPARE(player.volumeLevel(), ShareMediaPlayer::VolumeHigh);
    QVERIFY(qAbs(player.volume() - 0.7f) < 0.001f);
    QTest::mouseClick(ui->micBtn, Qt::LeftButton);
    QVERIFY(player.isMuted());
    // Muting sends 0 to the SDK and moves the dot to 0, but the chosen volume is remembered: the
    // second click sends 0.7 again and puts the dot back at 42.
    QCOMPARE(_requests(kVolume).last().arguments.at(0).toDouble(), 0.0);
    QCOMPARE(ui->volumeSlider->x(), 0);
    QTest::mouseClick(ui->micBtn, Qt::LeftButton);
    QVERIFY(!player.isMuted());
    QVERIFY(qAbs(_requests(kVolume).last().arguments.at(0).toDouble() - 0.7) < 0.001);
    QCOMPARE(ui->volumeSlider->x(), 42);
    QVERIFY(ui->micBtn->styleSheet().contains(QLatin1String("mic_high")));
}

void TestMediaPlayer::seekingOnRelease()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3"});
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    _fire(0, 0, 10000);
    m_sdk.clearRequests();
    QWidget* bar = player.form()->timeAxis;
    // The knob's left edge can move only over the bar's width less its own, so this, not the full
    // width, stands for the whole duration.
    const int travel = bar->width() - player.progressKnob()->width();
    const QPoint middle = bar->mapTo(&player, QPoint(bar->width() / 2, 2));
    QTest::mousePress(&player, Qt::LeftButton, {}, middle);
    // The knob's centre jumps under the cursor; nothing is sought before the release.
    QCOMPARE(player.progressKnob()->x(), bar->width() / 2 - 7);
    QCOMPARE(_requests(kSeek).size(), 0);
    QTest::mouseRelease(&player, Qt::LeftButton, {}, middle);
    QCOMPARE(_requests(kSeek).size(), 1);
    // Repeats the calculation in float and cuts off the fraction, so that rounding cannot differ
    // by a millisecond. With a bar of 714 px and a knob of 14 px, x is 350 and the travel 700,
    // which gives 0.5 * 10000 = 5000 ms.
    const qlonglong expected = qlonglong(float(bar->width() / 2 - 7) / float(travel) * 10000.0f);
    QCOMPARE(_requests(kSeek).first().arguments.at(0).toLongLong(), expected);
}

void TestMediaPlayer::foldingMovesPanelAndButton()
{
    ShareMediaPlayer player(false);
    player.updateMediaList({"/m/a.mp3"});
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    QCOMPARE(player.form()->playListContainer->width(), 220);
    QCOMPARE(player.foldButton()->x(), 220);
    for (QPushButton* button : {player.form()->addBtn, player.form()->playModeBtn, player.form()->deleteBtn})
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    QTest::mousePress(player.foldButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(player.form()->playListContainer->width(), 0, 5000);
    QTRY_COMPARE(player.foldButton()->x(), 0);
    QTRY_COMPARE(player.form()->videoWidget->width(), player.form()->videoContainer->width());
    QVERIFY(player.foldButton()->styleSheet().contains(QLatin1String("expand_normal")));
    // A press during a running animation is not blocked: the opposite
    // animation starts at once, alongside the running one.
    QTest::mousePress(player.foldButton(), Qt::LeftButton);
    // The folded panel keeps its fixed width until its animation ends.
    QCOMPARE(player.form()->playListContainer->maximumWidth(), 0);
    // With the press above, these make three since the panel folded: unfold, fold, unfold. No
    // event loop runs in between, so all three groups exist together, and the panel ends up
    // unfolded at 220.
    QTest::mousePress(player.foldButton(), Qt::LeftButton);
    QTest::mousePress(player.foldButton(), Qt::LeftButton);
    QCOMPARE(player.findChildren<QParallelAnimationGroup*>().size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(player.form()->playListContainer->width(), 220, 5000);
    QTRY_COMPARE(player.foldButton()->x(), 220);
    // Finished animations must remove themselves, or each press would leave another group behind
    // as a child of the player.
    QTRY_VERIFY(player.findChildren<QAbstractAnimation*>().isEmpty());
}

void TestMediaPlayer::closeReportsAndStops()
{
    ShareMediaPlayer player(false);
    QSignalSpy spy(&player, &ShareMediaPlayer::mediaAction);
    player.updateMediaList({"/m/a.mp3", "/m/b.mp3"});
    player.show();
    m_sdk.clearRequests();
    QTest::mouseClick(player.form()->closeBtn, Qt::LeftButton);
    // The only signal of the whole test: filling the list and showing the window emit nothing.
    QCOMPARE(actionsOf(spy), (Actions{{4, 3}}));
    QCOMPARE(_requests(kStopCapture).size(), 1);
    QCOMPARE(player.playList()->mediaCount(), 0);
    QCOMPARE(player.form()->playListWidget->rowCount(), 0);
    QVERIFY(player.isHidden());
}

void TestMediaPlayer::mediaItemLooks()
{
    ZkPlayerMediaItem item(QStringLiteral("song.mp3"));
    QCOMPARE(item.size(), QSize(220, 36));
    // The item is never shown in this test, so isVisible() would be false for the button in either
    // case; isHidden() tells whether the button itself was hidden.
    QVERIFY(item.clearButton()->isHidden());
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&item, &enter);
    // Qt reads eight digits as alpha first: cc is 204 of 255, so hovering uses the selected colour
    // #53bbff at 80 percent opacity.
    QVERIFY(item.titleLabel()->styleSheet().contains(QLatin1String("#cc53bbff")));
    QVERIFY(!item.clearButton()->isHidden());
    QApplication::sendEvent(&item, &leave);
    QVERIFY(item.titleLabel()->styleSheet().contains(QLatin1String("#e5ffffff")));
    item.updateItemState(ZkPlayerMediaItem::Selected);
    QCOMPARE(item.titleLabel()->text(), QStringLiteral("· song.mp3"));
    // Selected keeps its look under the mouse; the delete button still follows it.
    QApplication::sendEvent(&item, &enter);
    QVERIFY(item.titleLabel()->styleSheet().contains(QLatin1String("color: #53bbff")));
    QVERIFY(!item.clearButton()->isHidden());
    QApplication::sendEvent(&item, &leave);
    QVERIFY(item.clearButton()->isHidden());
    QCOMPARE(item.titleLabel()->text(), QStringLiteral("· song.mp3"));
    QSignalSpy deletes(&item, &ZkPlayerMediaItem::deleteMedia);
    // The leave event hid the button again, so it is shown by hand before the press.
    item.clearButton()->show();
    QTest::mousePress(item.clearButton(), Qt::LeftButton);
    QCOMPARE(deletes.size(), 1);
}

void TestMediaPlayer::menuWithOtherModeSelectsNothing()
{
    QWidget parent;
    // Made on the heap because the menu deletes itself once hidden, which the guard below checks;
    // on the stack it would be destroyed twice.
    auto* menu = new ZkPlayerMenu(QMediaPlaylist::CurrentItemOnce, &parent);
    const QList<ZkMenuItem*> rows = menu->findChildren<ZkMenuItem*>();
    QCOMPARE(rows.size(), 4);
    // CurrentItemOnce is not among the four modes offered, so no row may be marked, not even a
    // default one.
    for (ZkMenuItem* row : rows)
        QVERIFY(row->currentState() != ZkMenuItemSelected);
    // 2 is QMediaPlaylist::Sequential, the first entry whatever mode is passed in here.
    QCOMPARE(menu->contentWithMode(QMediaPlaylist::CurrentItemOnce).first().payload.toInt(), 2);
    QSignalSpy chosen(menu, &ZkPlayerMenu::playModeChanged);
    QPointer<ZkPlayerMenu> guard(menu);
    menu->show();
    menu->hide();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(chosen.size(), 0);
}

void TestMediaPlayer::audioBackgroundAnimation()
{
    ZkPlayerAudioBackground background(nullptr);
    background.setMinimumSize(0, 0);
    // 16777215 is Qt's largest widget size, so both limits are lifted and resize() gives exactly
    // the 640 x 400 that the positions below are worked out from.
    background.setMaximumSize(16777215, 16777215);
    background.resize(640, 400);
    background.show();
    QVERIFY(QTest::qWaitForWindowExposed(&background));
    // The record is drawn at half size, centred; the caption 22 px below it,
    // also when the pictures are missing.
    background.repaint();
    const QPixmap record(QStringLiteral(":/icons/vinyl.png"));
    const int half = int(record.height() * 0.5);
    // 153 is the record's top at 131 plus the gap of 22. If the picture is missing, half is 0 and
    // the caption sits at 153.
    QCOMPARE(background.captionRect(), QRect(0, half + 153, 640, 18));
    // A picture 300 px wide is drawn 150 wide, at (640 - 150) * 0.5 = 245; a missing one has width
    // 0 and gives 320.
    QCOMPARE(background.recordRect().x(), int((640 - record.width() * 0.5) * 0.5));
    background.play(false);
    // Each repaint() paints at once and moves the animation one step, so the steps are counted
    // without waiting on a timer. Forty are enough to bring the arm to its rest at -30, where it
    // stays.
    for (int i = 0; i < 40; ++i)
        background.repaint();
    QCOMPARE(background.armAngle(), -30);
    const int stopped = background.recordAngle();
    background.repaint();
    QCOMPARE(background.recordAngle(), stopped);
    background.play(true);
    for (int i = 0; i < 30; ++i)
        background.repaint();
    QCOMPARE(background.armAngle(), 0);
    // Thirty repaints turn the record 30 degrees, one each. The remainder covers a start near the
    // top: from 345 it ends at 15.
    QCOMPARE(background.recordAngle(), (stopped + 30) % 360);
    // More repaints than there are degrees in a turn, so the angle must pass 360 and wrap at least
    // once.
    for (int i = 0; i < 400; ++i)
        background.repaint();
    QVERIFY(background.recordAngle() < 360);
}

// Qt Test finds the tests through the meta-object, so a function runs only if it is declared under
// private slots. The moc file must be included after the class, as Q_OBJECT is used in a source
// file.
ZK_TEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
