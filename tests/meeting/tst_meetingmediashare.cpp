/*
 * Drives a real meeting window on a fake SDK to check what happens from picking media files to the
 * player's end. Each test starts from a connected call, arms a timer that will answer the file
 * dialog, then opens that dialog through the share chooser or the player. From there the tests
 * play the SDK's part by firing content states, and read the outcome from the player, the toast
 * and the requests the fake recorded. The fake SDK and the folder of sample files are shared by
 * all tests, while the window is built and deleted around each one.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/ZkToolBarButton.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareMediaPack.h"
#include "share/ShareMediaPlayer.h"
#include "share/ShareToolbar.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Keys for m_sdk.requests(); the tests only count the recorded calls, so these must agree with the
// fake's numbering.
constexpr int kStopContentSharingSlot = 94;
constexpr int kStartContentCaptureSlot = 95;
constexpr int kPauseContentCaptureSlot = 96;
constexpr int kResumeContentCaptureSlot = 97;
// Both texts are compared with the toast in full, so a change of wording in the window has to be
// repeated here.
const QString kTooLarge = QStringLiteral("视频分辨率过高，目前不支持超过1080p的视频共享");
const QString kUnrecognised = QStringLiteral("无法识别该文件");

ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

// Kinds and sizes by name: "uhd" is 2160p, "fullhd" exactly 1080p.
ZkMediaFileType kindOf(const QString& path)
{
    // A path with neither ending keeps the default type, which is how "notes.txt" comes to be
    // refused as unrecognised.
    ZkMediaFileType type;
    if (path.endsWith(QLatin1String(".mp4"))) {
        type.kind = 3;
        // Width and height must take the same branch: "uhd clip.mp4" gives 3840 x 2160, while
        // plain "clip.mp4" falls through to 1280 x 720.
        type.width = path.contains(QLatin1String("uhd")) ? 3840 : path.contains(QLatin1String("fullhd")) ? 1920 : 1280;
        type.height = path.contains(QLatin1String("uhd")) ? 2160 : path.contains(QLatin1String("fullhd")) ? 1080 : 720;
    } else if (path.endsWith(QLatin1String(".mp3"))) {
        type.kind = 1;
    }
    return type;
}
} // namespace

// Sharing media files from the meeting window: the file dialog from the
// chooser, refusing files, owning the player and following its actions.
class TestMeetingMediaShare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chosenFilesAreFiltered_data();
    void chosenFilesAreFiltered();
    void cancellingKeepsTheChooser();
    void addingFromThePlayerKeepsTheFolder();
    void switchingKindsIgnoresTheStopForASecond();
    void closingThePlayerStopsTheShare();
    void anotherSourceStartedClosesThePlayer();
    void toolbarPauseResumeAndStopReachThePlayer();

private:
    void _connected();
    // The tests use 1 for a running share and 0 for one that has ended.
    void _content(int state);
    // Answers the next file dialog with `names` of the temporary folder; an empty list cancels.
    void _answerDialog(const QStringList& names);
    void _chooseMedia();
    QString _toastText() const;

    FakeKorvSdk m_sdk;
    // Owned by the test: _connected() creates it and cleanup() deletes it.
    MeetingWindow* m_window = nullptr;
    QTemporaryDir m_folder;
};

void TestMeetingMediaShare::initTestCase()
{
    // The fake has to be in place before init(), so that the adaptor is initialised on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_sdk.setMediaFileTypeAnswer(kindOf);
    // The files exist on disk because a dialog asking for existing files does not accept missing
    // names. Their content is irrelevant, as kindOf() looks at the path alone.
    for (const char* name : {"clip.mp4", "uhd clip.mp4", "fullhd.mp4", "song.mp3", "notes.txt", "more.mp3"}) {
        QFile file(m_folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("media");
    }
}

void TestMeetingMediaShare::init()
{
    // Cleared before the window is built, so request counts cover this test or data row only.
    m_sdk.clearRequests();
    _connected();
}

void TestMeetingMediaShare::cleanup()
{
    // The share is reported as ended while the window still exists to react to it; only then is
    // the window deleted.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(0)); },
               FakeKorvSdk::Thread::Calling);
    delete m_window;
    m_window = nullptr;
    // Runs the event loop so that deferred deletions finish before the next test builds its
    // window.
    QTest::qWait(50);
}

void TestMeetingMediaShare::_connected()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    // The call is brought up by emitting the adaptor's signals directly, state 2 and then 0, with
    // no answer needed from the fake.
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged({});
    m_window->show();
}

void TestMeetingMediaShare::_content(int state)
{
    m_sdk.fire([state](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(state)); },
               FakeKorvSdk::Thread::Calling);
    // Delivers whatever the callback queued, so that callers can check the result on the next
    // line.
    QCoreApplication::processEvents();
}

// Call this before the action that opens the dialog, since a modal dialog holds the caller in its
// own event loop, where a timer armed earlier still fires. The timer ticks until it finds a
// visible dialog, so arm it once for each dialog expected.
void TestMeetingMediaShare::_answerDialog(const QStringList& names)
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, names] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            poll->deleteLater();
            // Stopped before the dialog is answered, so that a further tick cannot answer it
            // twice.
            poll->stop();
            if (names.isEmpty()) {
                dialog->reject();
                return;
            }
            // Qt's dialog reads several names as quoted strings separated by spaces. The quotes
            // also keep "uhd clip.mp4", which has a space of its own, together as one name.
            QStringList quoted;
            for (const QString& name : names)
                quoted << QLatin1Char('"') + m_folder.filePath(name) + QLatin1Char('"');
            // This is the object name of the line edit in Qt's own widget dialog; a native dialog
            // has no such child to find.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
            // QFileDialog::accept() is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
    });
    poll->start(50);
}

void TestMeetingMediaShare::_chooseMedia()
{
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    QVERIFY(chooser);
    ShareSource media;
    media.type = ShareSource::MediaFiles;
    // Stands for the user picking the media item; the file dialog opens in response.
    emit chooser->onShareClick(media);
}

QString TestMeetingMediaShare::_toastText() const
{
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    // A hidden toast counts as none, so an empty text means that nothing is being shown.
    return toast && toast->isVisible() ? toast->label()->text() : QString();
}

void TestMeetingMediaShare::chosenFilesAreFiltered_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("shared");
    QTest::addColumn<QString>("toast");
    QTest::newRow("2160p dropped") << QStringList{"uhd clip.mp4", "clip.mp4"} << QStringList{"clip.mp4"} << kTooLarge;
    QTest::newRow("1080p accepted") << QStringList{"fullhd.mp4"} << QStringList{"fullhd.mp4"} << QString();
    // Traced in order: the 2160p clip is refused as too large, the song passes, then the text file
    // is refused and its message replaces the first.
    QTest::newRow("the last refusal speaks") << QStringList{"uhd clip.mp4", "song.mp3", "notes.txt"}
                                             << QStringList{"song.mp3"} << kUnrecognised;
    QTest::newRow("nothing left") << QStringList{"notes.txt"} << QStringList{} << kUnrecognised;
    QTest::newRow("unrecognised beside a good one")
        << QStringList{"notes.txt", "clip.mp4"} << QStringList{"clip.mp4"} << kUnrecognised;
}

void TestMeetingMediaShare::chosenFilesAreFiltered()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, shared);
    QFETCH(QString, toast);
    _answerDialog(chosen);
    _chooseMedia();
    // The chooser closes once files were chosen, whatever is refused.
    QTRY_VERIFY(!m_window->concerns().share().chooser().shareSelectionWidget()->isVisible());
    QCOMPARE(_toastText(), toast);
    // With every file refused there must be neither a player nor a request to start capturing.
    if (shared.isEmpty()) {
        QVERIFY(!m_window->concerns().share().media().mediaPlayer());
        QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 0);
        return;
    }
    ShareMediaPlayer* player = m_window->concerns().share().media().mediaPlayer();
    QVERIFY(player);
    QVERIFY(player->isVisible());
    // The count comes first: it catches a refused file that slipped in and keeps at(i) within
    // range below.
    QCOMPARE(player->playList()->mediaCount(), shared.size());
    for (int i = 0; i < shared.size(); ++i)
        QCOMPARE(player->playList()->at(i), m_folder.filePath(shared.at(i)));
    // The folder is compared as a plain path, so the URL is expected to carry no "file" scheme.
    QCOMPARE(m_window->concerns().share().media().mediaFolder().toString(), m_folder.path());
    QCOMPARE(m_window->concerns().shareSource().type, int(ShareSource::MediaFiles));
    QCOMPARE(m_sdk.requests(kStartContentCaptureSlot).size(), 1);
}

void TestMeetingMediaShare::cancellingKeepsTheChooser()
{
    _answerDialog({});
    _chooseMedia();
    // Nothing is expected to change, so there is no condition to wait for; 200 ms gives the 50 ms
    // timer time to cancel the dialog.
    QTest::qWait(200);
    QVERIFY(m_window->concerns().share().chooser().shareSelectionWidget()->isVisible());
    QVERIFY(!m_window->concerns().share().media().mediaPlayer());
}

void TestMeetingMediaShare::addingFromThePlayerKeepsTheFolder()
{
    _answerDialog({"song.mp3"});
    _chooseMedia();
    QTRY_VERIFY(m_window->concerns().share().media().mediaPlayer());
    const QUrl folder = m_window->concerns().share().media().mediaFolder();
    QTemporaryDir other;
    QFile elsewhere(other.filePath(QStringLiteral("elsewhere.mp3")));
    QVERIFY(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("media");
    elsewhere.close();
    // _answerDialog() only builds paths inside m_folder, so a file from another folder needs a
    // timer of its own.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, &elsewhere] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QLatin1Char('"') + elsewhere.fileName() + QLatin1Char('"'));
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
        }
    });
    poll->start(50);
    emit m_window->concerns().share().media().mediaPlayer()->mediaAction(ShareMediaPlayer::ActionAdd, 3);
    // Checked without waiting: the dialog is opened, answered and its file added before the emit
    // returns. That is also why the lambda may hold `elsewhere` by reference.
    QCOMPARE(m_window->concerns().share().media().mediaPlayer()->playList()->mediaCount(), 2);
    QCOMPARE(m_window->concerns().share().media().mediaFolder(), folder);

    // A refused file is told over the player, which covers the minimised meeting window.
    _answerDialog({"notes.txt"});
    emit m_window->concerns().share().media().mediaPlayer()->mediaAction(ShareMediaPlayer::ActionAdd, 3);
    QCOMPARE(m_window->concerns().share().media().mediaPlayer()->playList()->mediaCount(), 2);
    QCOMPARE(_toastText(), kUnrecognised);
    QCOMPARE(ZkToast::instance()->currentToast()->parentWidget(), m_window->concerns().share().media().mediaPlayer());
}

void TestMeetingMediaShare::switchingKindsIgnoresTheStopForASecond()
{
    // One sound file and one video, so that moving to the next entry changes the kind.
    _answerDialog({"song.mp3", "clip.mp4"});
    _chooseMedia();
    QTRY_VERIFY(m_window->concerns().share().media().mediaPlayer());
    _content(1);
    // Leaves only the stop caused by next() to be counted.
    m_sdk.clearRequests();
    m_window->concerns().share().media().mediaPlayer()->playList()->next();
    QCOMPARE(m_sdk.requests(kStopContentSharingSlot).size(), 1);
    // The stop of the running stream is part of the switch, not its end.
    _content(0);
    QVERIFY(m_window->concerns().share().media().mediaPlayer());
    QVERIFY(m_window->concerns().share().media().mediaPlayer()->isVisible());
    // Outlasts the time in which a stop is ignored: the one straight after the switch left the
    // player open, the one after this wait must close it.
    QTest::qWait(1300);
    _content(1);
    _content(0);
    QTRY_VERIFY(!m_window->concerns().share().media().mediaPlayer());
}

void TestMeetingMediaShare::closingThePlayerStopsTheShare()
{
    _answerDialog({"clip.mp4"});
    _chooseMedia();
    QTRY_VERIFY(m_window->concerns().share().media().mediaPlayer());
    // A QPointer turns null when its object is destroyed, so the test can tell a deleted player
    // from one merely let go.
    QPointer<ShareMediaPlayer> player = m_window->concerns().share().media().mediaPlayer();
    _content(1);
    player->close();
    // Closing only hides the player; it is destroyed after the SDK reports that the content has
    // ended.
    QVERIFY(player->isHidden());
    _content(0);
    QTRY_VERIFY(player.isNull());
    QVERIFY(!m_window->concerns().share().media().mediaPlayer());
}

void TestMeetingMediaShare::anotherSourceStartedClosesThePlayer()
{
    _answerDialog({"song.mp3"});
    _chooseMedia();
    QTRY_VERIFY(m_window->concerns().share().media().mediaPlayer());
    QPointer<ShareMediaPlayer> player = m_window->concerns().share().media().mediaPlayer();
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    ShareSource other;
    other.type = ShareSource::OtherSource;
    // Picked by its item, the other source leaves the player; by the start button it closes it.
    emit chooser->onShareClick(other);
    QVERIFY(m_window->concerns().share().media().mediaPlayer());
    emit chooser->onStartCapture(other);
    // The window lets go of the player at once, while the object itself may be destroyed a little
    // later, hence the waiting check that follows.
    QVERIFY(!m_window->concerns().share().media().mediaPlayer());
    QTRY_VERIFY(player.isNull());
}

void TestMeetingMediaShare::toolbarPauseResumeAndStopReachThePlayer()
{
    _answerDialog({"song.mp3"});
    _chooseMedia();
    QTRY_VERIFY(m_window->concerns().share().media().mediaPlayer());
    QPointer<ShareMediaPlayer> player = m_window->concerns().share().media().mediaPlayer();
    _content(1);
    // Fetched only after state 1 has been reported, when the share is running.
    QPointer<ShareToolbar> toolbar = m_window->concerns().shareToolbar();
    QVERIFY(toolbar);
    auto mediaEvent = [this](int type) {
        m_sdk.fire(
            [type](IKorvSDKCallbacks& callbacks) {
                callbacks.onShareMediaFileStatusChanged(ZkMediaFileEventType(type), ZkMediaFileEventArg());
            },
            FakeKorvSdk::Thread::Calling);
    };
    mediaEvent(2);
    m_sdk.clearRequests();
    emit toolbar->eventReport(ShareEventPause);
    // The window pauses the capture and so does the player.
    QCOMPARE(m_sdk.requests(kPauseContentCaptureSlot).size(), 2);
    mediaEvent(3);
    emit toolbar->eventReport(ShareEventResume);
    // Two again, for the same reason as the pause: one from the window and one from the player.
    QCOMPARE(m_sdk.requests(kResumeContentCaptureSlot).size(), 2);
    emit toolbar->eventReport(ShareEventStop);
    // The test fires no content state here; the toolbar's stop alone has to bring the player to
    // its end.
    QTRY_VERIFY(player.isNull());
}

ZK_TEST_MAIN(TestMeetingMediaShare)
#include "tst_meetingmediashare.moc"
