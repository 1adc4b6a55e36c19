/*
 * Runs a meeting window against a fake SDK, answers the file dialog that sharing media opens, and
 * checks which text the refusal toast carries, which window it belongs to and whether it really
 * shows on screen. The data rows pair the chosen names with the expected outcome, while kindOf
 * gives the SDK's verdict on each path. The dialog's answer has to be armed before the share is
 * requested, because the player is read straight after the request returns.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarButton.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareMediaPlayer.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
const QString kTooLarge = QStringLiteral("视频分辨率过高，目前不支持超过1080p的视频共享");
const QString kUnrecognised = QStringLiteral("无法识别该文件");

// The test sends state 2 and then state 0 through this helper; only state 0 also fills text9.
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

// "uhd" names a 2160p video; other videos are 720p; ".txt" is not media.
ZkMediaFileType kindOf(const QString& path)
{
    // The suffix test is case-sensitive, and a path that fails it returns the type as
    // default-constructed. That is how "notes.txt" comes to be unrecognised.
    ZkMediaFileType type;
    if (path.endsWith(QLatin1String(".mp4"))) {
        type.kind = 3;
        type.width = path.contains(QLatin1String("uhd")) ? 3840 : 1280;
        type.height = path.contains(QLatin1String("uhd")) ? 2160 : 720;
    }
    return type;
}

// Share of the picture's pixels that are (nearly) white, the toast's ground.
double whiteShare(const QImage& image)
{
    // Counts pixels whose grey value is strictly above 240: 6000 such pixels in a 200 x 40 picture
    // give 0.75. A null image has no rows to loop over and returns 0, which avoids dividing by
    // zero.
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += qGray(image.pixel(x, y)) > 240 ? 1 : 0;
    return image.isNull() ? 0 : double(white) / (image.width() * image.height());
}
} // namespace

// A refused media file is told where the user looks: over the player when
// other files go on to be shared, on the meeting window when nothing is.
class TestMediaRefusalX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void refusalIsSeen_data();
    void refusalIsSeen();

private:
    void _answerDialog(const QStringList& names);

    FakeKorvSdk m_sdk;
    QPointer<MeetingWindow> m_window;
    QTemporaryDir m_folder;
};

void TestMediaRefusalX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("no X display");
    // The fake must be in place before init, so that init already runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_sdk.setMediaFileTypeAnswer(kindOf);
    // The content is irrelevant because kindOf judges by path alone; the files only have to exist
    // under these names.
    for (const char* name : {"clip.mp4", "uhd clip.mp4", "notes.txt"}) {
        QFile file(m_folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("media");
    }
}

// Runs after each data row. The content state is reported while the window still exists; deleting
// a null QPointer is harmless if a row failed early. The short wait lets queued events and
// deferred deletions finish before the next row.
void TestMediaRefusalX11::cleanup()
{
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onContentStateChanged(ZkContentState(0)); },
               FakeKorvSdk::Thread::Calling);
    delete m_window;
    QTest::qWait(50);
}

// Returns at once and leaves a timer looking for a visible QFileDialog every 50 ms, since the
// caller is held up while the dialog is open. The lambda copies the names because it outlives this
// call.
void TestMediaRefusalX11::_answerDialog(const QStringList& names)
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll, names] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            // Stopped before accepting, so that events handled while the dialog closes cannot
            // start a second answer.
            poll->stop();
            poll->deleteLater();
            // Quotes are what let QFileDialog tell several typed names apart, and "uhd clip.mp4"
            // has a space of its own.
            QStringList quoted;
            for (const QString& name : names)
                quoted << QLatin1Char('"') + m_folder.filePath(name) + QLatin1Char('"');
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(quoted.join(QLatin1Char(' ')));
            // QFileDialog declares accept as protected, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
    });
    poll->start(50);
}

void TestMediaRefusalX11::refusalIsSeen_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shared");
    // 2160 lines exceed the 1080p limit, so the first file is refused while the 720p one still
    // opens the player.
    QTest::newRow("2160p beside a good file") << QStringList{"uhd clip.mp4", "clip.mp4"} << kTooLarge << true;
    QTest::newRow("nothing left") << QStringList{"notes.txt"} << kUnrecognised << false;
}

void TestMediaRefusalX11::refusalIsSeen()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, text);
    QFETCH(bool, shared);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    emit KorvSdkAdaptor::getInstance()->sigStreamChanged({});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    _answerDialog(chosen);
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    QVERIFY(chooser);
    ShareSource media;
    media.type = ShareSource::MediaFiles;
    // Emitted directly, in place of a click on the chooser's media item; the armed timer answers
    // the dialog meanwhile.
    emit chooser->onShareClick(media);

    ShareMediaPlayer* player = m_window->concerns().share().media().mediaPlayer();
    QCOMPARE(bool(player), shared);
    if (player)
        QVERIFY(QTest::qWaitForWindowExposed(player));
    // Held in a QPointer because the toast deletes itself when it expires, possibly during the
    // screen checks below.
    const QPointer<ZkToastDialog> toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    QCOMPARE(toast->label()->text(), text);
    QCOMPARE(toast->window(), shared ? static_cast<QWidget*>(player) : static_cast<QWidget*>(m_window.data()));
    // On the screen, where the toast stands, its white ground shows.
    const auto shown = [toast] {
        // Gone once it expires: nothing of it left to see.
        if (!toast)
            return QImage();
        // Grabbing window 0 takes screen coordinates, so anything covering the toast would be
        // grabbed in its place.
        const QRect rect(toast->mapToGlobal(QPoint(0, 0)), toast->size());
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
            .toImage();
    };
    // Each retry grabs the screen afresh. An expired toast yields a null image, hence a share of
    // 0, and cannot pass.
    QTRY_VERIFY_WITH_TIMEOUT(whiteShare(shown()) > 0.5, 1500);
    ZkX11::screenshot(QStringLiteral("media-refusal-%1.png").arg(shared ? QStringLiteral("player") : QStringLiteral("meeting")));
}

ZK_TEST_MAIN(TestMediaRefusalX11)
#include "tst_mediarefusal_x11.moc"
