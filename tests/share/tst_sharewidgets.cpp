/*
 * Tests the smaller share widgets one at a time: the pop-up with more options, the number and tip
 * boxes, the toolbar button and its wave, the meeting strip, the menu button, the floating video
 * window and the frame around a shared region. A test builds its widget, calls setters or sends
 * events, and reads back text, colour, size or signals. The floating window tests also reach
 * shared objects, the SDK adaptor with its fake and the render manager's video tiles, so what one
 * test leaves there is what the next one finds. initTestCase() registers the resources and
 * installs the fake before them.
 */
#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/EllipseWave.h"
#include "share/MenuButton.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareMessageBox.h"
#include "share/ShareMoreWidget.h"
#include "share/ShareReminder.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbarButton.h"
#include "share/ShareToolbarInfoWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ImageButton.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QScreen>
#include <QtTest>

namespace {
// Takes the place of the frame's annotation layer. pauses keeps each value passed to
// setContentPause() in order, while layer keeps only the last rectangle, so a test can see both
// how often the frame paused and where the layer ended up.
class RecordingAnnotation : public ShareAnnotationDelegate
{
public:
    void setContentPause(bool paused) override { pauses << paused; }
    void updateAnnotation(int x, int y, int w, int h) override { layer = QRect(x, y, w, h); }
    void closeReady() override {}
    void isEnterShareToolBarZone(bool) override {}
    QList<bool> pauses;
    QRect layer;
};
} // namespace

class TestShareWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void morePopupBadgeAndOptions();
    void reminderSizes();
    void messageBoxEmptyText();
    void buttonTitles_data();
    void buttonTitles();
    void buttonKeepsEntriesAndIconSize();
    void raiseHandCycle();
    void wavePeaks();
    void stripPauseButtonWidth();
    void menuButtonStateFollowsItsLook();
    void menuButtonBadge_data();
    void menuButtonBadge();
    void floatingMicIcon_data();
    void floatingMicIcon();
    void floatingCameraStaysDisabledWhenForceLifts();
    void floatingLayoutRequestCarriesWindowId();
    void floatingHandupNoticeWithoutNestedLoop();
    void floatingTileIsSeatedBeforeItShows();
    void floatingCornerCountsScreenSize();
    void frameGeometryAndReport();
    void frameStateColours();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

// The resource file is registered before any button is built, since the tests also check the size
// of loaded icons. The fake is set before init(), so that the adaptor starts on it.
void TestShareWidgets::initTestCase()
{
    ZkResourceManager::registerResource(QStringLiteral("ZkShareToolbar.rcc"));
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// The badge shows 99 as it is and turns 100 into three dots. Zero does not clear the text: it only
// makes the badge transparent, 00 being the alpha part of #00EF3737, so the dots from the call
// before are still there.
void TestShareWidgets::morePopupBadgeAndOptions()
{
    ShareMoreWidget more;
    more.updateMessageNumber(99);
    QCOMPARE(more.chatBadge()->text(), QStringLiteral("99"));
    more.updateMessageNumber(100);
    QCOMPARE(more.chatBadge()->text(), QStringLiteral("···"));
    more.updateMessageNumber(0);
    QVERIFY(more.chatBadge()->styleSheet().contains(QStringLiteral("#00EF3737")));
    QCOMPARE(more.chatBadge()->text(), QStringLiteral("···"));

    // Four options of 30 pixels, 4 * 30 = 120, and 90 with one hidden. The height is read before
    // show(), so setVisible() has to resize the pop-up itself.
    QCOMPARE(more.height(), 120);
    more.setVisible(ShareMoreKeypad, false);
    QCOMPARE(more.height(), 90);
    more.setVisible(ShareMoreKeypad, true);
    QCOMPARE(more.height(), 120);

    QSignalSpy spy(&more, &ShareMoreWidget::click);
    more.show();
    // The disabled look still reports its click and hides the pop-up.
    more.setEnable(ShareMoreChat, false);
    more.optionButton(ShareMoreChat)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 12);
    QVERIFY(!more.isVisible());
}

// The second constructor argument selects the kind. Kind 1 is 18 high and at least as wide, and it
// turns 100 into three dots; kind 4 is a square of 18 for a number such as 3.
void TestShareWidgets::reminderSizes()
{
    ShareReminder more(nullptr, 1);
    more.updateNumber(1);
    QCOMPARE(more.height(), 18);
    QVERIFY(more.width() >= 18);
    more.updateNumber(100);
    QCOMPARE(more.label()->text(), QStringLiteral("···"));
    ShareReminder plain(nullptr, 4);
    plain.updateNumber(3);
    QCOMPARE(plain.size(), QSize(18, 18));
}

// An empty text gives the smallest box checked, 16 by 34, so the extra width of the longer tip
// comes from its text.
void TestShareWidgets::messageBoxEmptyText()
{
    ShareMessageBox box;
    box.updateMessage(QString());
    QCOMPARE(box.size(), QSize(16, 34));
    box.updateMessage(QStringLiteral("a longer tip"));
    QVERIFY(box.width() > 16);
    // A method name from the SDK with markup in it stays characters.
    box.updateMessage(QStringLiteral("<img src=x>AES"));
    QLabel* label = box.findChild<QLabel*>(QStringLiteral("messageLabel"));
    QVERIFY(label);
    // With automatic format detection QLabel would take <img src=x> for rich text and leave it out
    // of the visible words.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// Type and state are written as raw numbers. For the switches the title names what a click will
// do, not the present state: a camera that is on, state 0, offers to turn it off. The hover colour
// is red for a running recording, a camera that is off and a muted microphone, and blue in the
// other rows.
void TestShareWidgets::buttonTitles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hoverColour");
    QTest::newRow("record idle") << 16 << 0 << QStringLiteral("开始录制") << QStringLiteral("#44B5FF");
    QTest::newRow("recording") << 16 << 1 << QStringLiteral("停止录制") << QStringLiteral("#FF6666");
    QTest::newRow("camera on") << 32 << 0 << QStringLiteral("关闭摄像头") << QStringLiteral("#44B5FF");
    QTest::newRow("camera off") << 32 << 1 << QStringLiteral("开启摄像头") << QStringLiteral("#FF6666");
    QTest::newRow("mic on") << 64 << 0 << QStringLiteral("静音") << QStringLiteral("#44B5FF");
    QTest::newRow("mic muted") << 64 << 1 << QStringLiteral("取消静音") << QStringLiteral("#FF6666");
    QTest::newRow("hand") << 128 << 0 << QStringLiteral("举手发言") << QStringLiteral("#44B5FF");
    QTest::newRow("hand pending") << 128 << 2 << QStringLiteral("取消举手") << QStringLiteral("#44B5FF");
    QTest::newRow("hand allowed") << 128 << 3 << QStringLiteral("结束发言") << QStringLiteral("#44B5FF");
    QTest::newRow("participants") << 4 << 0 << QStringLiteral("参会者(12)") << QStringLiteral("#44B5FF");
}

// The number is set before the type, so that the participants title can carry it as "(12)"; the
// other titles do not use it.
void TestShareWidgets::buttonTitles()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(QString, title);
    QFETCH(QString, hoverColour);
    ShareToolbarButton button;
    button.updateParticipantsNumber(12);
    button.buttonWithType(STBType(type), state);
    button.setEvent(STBEventNormal, false);
    QCOMPARE(button.shownTitle(), title);
    QCOMPARE(button.titleColorFor(STBEventHover), hoverColour);
    // The normal and disabled colours are the same for each row: white with alpha 0xCC = 204 or
    // 0x4C = 76 out of 255.
    QCOMPARE(button.titleColorFor(STBEventNormal), QStringLiteral("#CCFFFFFF"));
    QCOMPARE(button.titleColorFor(STBEventDisabled), QStringLiteral("#4CFFFFFF"));
}

// Titles, icons and colours are stored for each event, and a type with its state overwrites only
// the entries its row has. So the order of buttonWithType() calls matters: microphone 1 followed
// by 0 reads differently from 0 alone.
void TestShareWidgets::buttonKeepsEntriesAndIconSize()
{
    ShareToolbarButton button;
    QCOMPARE(button.titleFor(STBEventNormal), QString());
    QCOMPARE(button.titleColorFor(STBEventNormal), QStringLiteral("#CCFFFFFF"));
    button.buttonWithType(STBTypeMicrophone, 1);
    button.buttonWithType(STBTypeMicrophone, 0);
    // A row never removes an entry: the muted row's pressed colour stays.
    QCOMPARE(button.titleColorFor(STBEventPressed), QStringLiteral("#CCFFFFFF"));
    // Drawn at three times the size shown; the first row with icons fixes it.
    QCOMPARE(button.iconLabel()->size(), QSize(30, 23));
    button.buttonWithType(STBTypeMore, 0);
    QCOMPARE(button.iconLabel()->size(), QSize(30, 23));
    // STBTypeNone empties titles and icons, while the normal colour is the one a new button starts
    // with.
    button.buttonWithType(STBTypeNone, 0);
    QCOMPARE(button.titleFor(STBEventHover), QString());
    QCOMPARE(button.iconFor(STBEventNormal), QString());
    QCOMPARE(button.titleColorFor(STBEventNormal), QStringLiteral("#CCFFFFFF"));
}

// The state goes from allowed, 3, to may ask, 0, to pending, 2, and back to 0. The second argument
// of click is the state before the release, so a listener learns what was shown when the user
// pressed.
void TestShareWidgets::raiseHandCycle()
{
    ShareToolbarButton button;
    button.buttonWithType(STBTypeRaiseHand, MicForceAllowed);
    button.setEvent(STBEventNormal, false);
    QSignalSpy spy(&button, &ShareToolbarButton::click);
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 3);
    // The release reports the state it had, then shows the one it asks for.
    QCOMPARE(button.buttonState(), int(MicForceMayAsk));
    QCOMPARE(button.shownTitle(), QStringLiteral("举手发言"));
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(1).toInt(), 0);
    QCOMPARE(button.buttonState(), int(MicForcePending));
    QCOMPARE(button.shownTitle(), QStringLiteral("取消举手"));
    // A confirmation that arrives with the click leaves the same state.
    QObject::connect(&button, &ShareToolbarButton::click, &button, [&button] {
        button.buttonWithType(STBTypeRaiseHand, MicForceMayAsk);
        button.setEvent(STBEventNormal, false);
    });
    // The handler sets state 0 while the release is still being handled. The button must not take
    // its next step from that state, since a step from 0 would lead to pending, 2; it has to go
    // from the 2 it reported to 0.
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(spy.at(2).at(1).toInt(), 2);
    QCOMPARE(button.buttonState(), int(MicForceMayAsk));
    QCOMPARE(button.shownTitle(), QStringLiteral("举手发言"));
}

// The button passes a peak on only while the microphone is on, state 0, so the 0.75 sent when
// muted leaves 0.25 in place. After that a wave on its own is drawn into an image and single
// pixels are read: blue where it is filled, white where it is empty.
void TestShareWidgets::wavePeaks()
{
    ShareToolbarButton button;
    button.buttonWithType(STBTypeMicrophone, 0);
    button.updatePeak(0.25f);
    QVERIFY(button.wave());
    QCOMPARE(button.wave()->peak(), 0.25f);
    button.buttonWithType(STBTypeMicrophone, 1);
    button.updatePeak(0.75f);
    QCOMPARE(button.wave()->peak(), 0.25f);

    EllipseWave wave;
    wave.updatePeak(1.0f);
    const QImage full = wave.grab().toImage();
    QCOMPARE(QColor(full.pixel(4, 8)), QColor(QStringLiteral("#2394DC")));
    wave.updatePeak(0.0f);
    QCOMPARE(QColor(wave.grab().toImage().pixel(4, 8)), QColor(Qt::white));
    // Above 1 the band rises out of the capsule; below 0 it stays white.
    wave.updatePeak(1.5f);
    // At 1.5 the pixel at y 4 is blue and the one at y 12 is white, so a peak above 1 does not
    // look like a full wave.
    const QImage high = wave.grab().toImage();
    QCOMPARE(QColor(high.pixel(4, 4)), QColor(QStringLiteral("#2394DC")));
    QCOMPARE(QColor(high.pixel(4, 12)), QColor(Qt::white));
    wave.updatePeak(-0.5f);
    QCOMPARE(QColor(wave.grab().toImage().pixel(4, 12)), QColor(Qt::white));
}

// Each hidePauseBtn() call adds or subtracts the button's width without looking at the present
// state, so calls have to be paired. With a button 80 wide, two shows in a row give full + 80, and
// the next hide only returns to full although the button is gone.
void TestShareWidgets::stripPauseButtonWidth()
{
    ShareToolbarInfoWidget strip;
    strip.updatePauseBtnOperationType(OperationPause);
    strip.updateStopBtnOperationType(OperationStop);
    strip.show();
    // Taken after show() with both buttons in place; the later widths are measured against it.
    const int full = strip.width();
    const int pause = strip.pauseButton()->width();
    strip.hidePauseBtn(true);
    QCOMPARE(strip.width(), full - pause);
    strip.hidePauseBtn(false);
    QCOMPARE(strip.width(), full);
    // Showing a button already shown still adds its width.
    strip.hidePauseBtn(false);
    QCOMPARE(strip.width(), full + pause);
    strip.hidePauseBtn(true);
    QCOMPARE(strip.width(), full);

    strip.updateMeetingNumber(QStringLiteral("90001"));
    strip.updateShareStateChanged(true);
    // The longer paused notice is shown whole: the strip grows with it.
    QLabel* label = strip.meetingNumberLabel();
    // Polled, because the layout gives the label its new width only when events are processed.
    QTRY_VERIFY(label->width() >= label->sizeHint().width());
    // The label's right edge, taken in the strip's own coordinates, must not run past the left
    // edge of the stop button.
    QVERIFY(label->mapTo(&strip, QPoint(label->width(), 0)).x() <= strip.stopButton()->x());
    strip.updateMeetingNumber(QStringLiteral("90002"));
    // A number that arrives during the pause replaces the notice, but the paused colour stays. The
    // pause button still has its first title, because its operation type was not changed here.
    QCOMPARE(strip.meetingNumberLabel()->text(), QStringLiteral("90002"));
    QVERIFY(strip.meetingInfoContainer()->styleSheet().contains(QStringLiteral("#FFAD52")));
    QCOMPARE(strip.pauseButton()->title(), QStringLiteral("暂停共享"));
}

// setNormal() and setChecked() each flip one flag rather than set it to a fixed value: a new
// button is normal, one call makes it not normal and a second makes it normal again. The hover
// colour follows the flag, blue when normal and red when not.
void TestShareWidgets::menuButtonStateFollowsItsLook()
{
    MenuButton button(QString(), QStringLiteral(":/a.png"), QStringLiteral(":/b.png"), QStringLiteral(":/c.png"),
                      nullptr, 60, 42, 10);
    QCOMPARE(button.width(), 60);
    // Each call flips the state, so the hover colour alternates.
    const QColor normal(0x53, 0xBB, 0xFF);
    const QColor alert(0xff, 0x66, 0x66);
    QEvent enter(QEvent::Enter);
    button.setNormal(QString(), QStringLiteral(":/n.png"), QStringLiteral(":/h.png"));
    QVERIFY(!button.isNormalState());
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(button.hoverTextColour(), alert);
    QCOMPARE(button.shownIcon(), QStringLiteral(":/h.png"));
    button.setNormal(QString(), QStringLiteral(":/n.png"), QStringLiteral(":/h.png"));
    QVERIFY(button.isNormalState());
    QCOMPARE(button.hoverTextColour(), normal);
    button.setChecked(QString(), QStringLiteral(":/x.png"), QStringLiteral(":/y.png"));
    QVERIFY(!button.isNormalState());
    button.setChecked(QString(), QStringLiteral(":/x.png"), QStringLiteral(":/y.png"));
    QVERIFY(button.isNormalState());
    button.resetEnableState(false);
    QVERIFY(!button.imageButton()->isEnabled());
    // :/c.png is the fourth constructor argument, the icon for the disabled button.
    QCOMPARE(button.shownIcon(), QStringLiteral(":/c.png"));
    button.setChecked(QString(), QStringLiteral(":/x.png"), QStringLiteral(":/y.png"), false);
    // The button was disabled before this call, and the icon given still replaces the disabled
    // one.
    QCOMPARE(button.shownIcon(), QStringLiteral(":/x.png"));
    // Resetting clears the flag but leaves the button disabled and grey.
    button.resetState(QString(), QStringLiteral(":/n.png"), QStringLiteral(":/h.png"), false);
    QVERIFY(!button.imageButton()->isEnabled());
    QCOMPARE(button.textColour(), QColor(Qt::gray));
    // The enabled state and the white text come back together through this call.
    button.resetEnableState(true);
    QVERIFY(button.imageButton()->isEnabled());
    QCOMPARE(button.textColour(), QColor(Qt::white));
}

// The blanks depend on the count: 5 gets two, 42 gets one, 100 gets two again and 101 gets none.
// 100 is therefore a case of its own and not the start of the range above it.
void TestShareWidgets::menuButtonBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("5") << 5 << QStringLiteral("5  ");
    QTest::newRow("42") << 42 << QStringLiteral("42 ");
    QTest::newRow("100") << 100 << QStringLiteral("100  ");
    QTest::newRow("101") << 101 << QStringLiteral("101");
}

void TestShareWidgets::menuButtonBadge()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    MenuButton button(QString(), QString(), QString(), QString(), nullptr, 60, 42, 10);
    button.showLabel(count);
    QCOMPARE(button.badge()->text(), text);
}

// The level is the energy divided by 10 and held between 0 and 9: 89 gives 8, 150 would give 15
// and is cut to 9, and -5 gives 0. The pairs 9 and 10, 89 and 90 sit on both sides of a step.
void TestShareWidgets::floatingMicIcon_data()
{
    QTest::addColumn<int>("energy");
    QTest::addColumn<int>("level");
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("10") << 10 << 1;
    QTest::newRow("89") << 89 << 8;
    QTest::newRow("90") << 90 << 9;
    QTest::newRow("150") << 150 << 9;
    QTest::newRow("-5") << -5 << 0;
}

// Checks the mapping on its own and then through a window. The window goes by the mute state in
// the adaptor: while muted, the energy has no effect and the button shows the icon for opening the
// microphone.
void TestShareWidgets::floatingMicIcon()
{
    QFETCH(int, energy);
    QFETCH(int, level);
    const QString expected = QStringLiteral(":/res/meeting/mic_normal_lev%1@2x.png").arg(level);
    QCOMPARE(ShareScreen_SuspendedWindow::micLevelIcon(energy), expected);
    ShareScreen_SuspendedWindow window(false, nullptr);
    KorvSdkAdaptor::getInstance()->setMicMute(false, false);
    window.onMicEnergyReported(energy);
    QCOMPARE(window.micButton()->shownIcon(), expected);
    KorvSdkAdaptor::getInstance()->setMicMute(true, false);
    window.onMicEnergyReported(energy);
    QCOMPARE(window.micButton()->shownIcon(), QStringLiteral(":/res/meeting/open_mic_click.png"));
    // The adaptor is shared by all tests, so the microphone is left unmuted for the next row.
    KorvSdkAdaptor::getInstance()->setMicMute(false, false);
}

void TestShareWidgets::floatingCameraStaysDisabledWhenForceLifts()
{
    ShareScreen_SuspendedWindow window(false, nullptr);
    window.setForceVideoOn(true);
    QVERIFY(!window.cameraButton()->imageButton()->isEnabled());
    QCOMPARE(window.cameraButton()->shownIcon(), QStringLiteral(":/res/meeting/camera_disabled.png"));
    // Only the force enables or disables the button: lifted, it stays grey.
    window.setForceVideoOn(false);
    QVERIFY(!window.cameraButton()->imageButton()->isEnabled());
    // The menu button's own flag has to agree with the enabled state of the image button inside
    // it.
    QVERIFY(window.cameraButton()->isButtonDisabled());
}

// layoutRequest() fills the structure in place: it writes the mode and the window id and leaves
// the page index it was given. The id is winId() as decimal text, the same form in which a stream
// names its window.
void TestShareWidgets::floatingLayoutRequestCarriesWindowId()
{
    ShareScreen_SuspendedWindow window(false, nullptr);
    KorvSDK::ZkUnityLayoutRequest request;
    request.pageIndex = 3;
    window.layoutRequest(request);
    QCOMPARE(request.layoutMode, 10);
    QCOMPARE(request.pageIndex, 3);
    QCOMPARE(QByteArray(request.windowId), QByteArray::number(qulonglong(window.winId())));
}

// The factory supplies a plain widget of known size, so its position can be worked out and its
// creation counted. While the notice is up a second click must not make another one, and neither
// click may emit the mute signal, because the user has to raise a hand first.
void TestShareWidgets::floatingHandupNoticeWithoutNestedLoop()
{
    ShareScreen_SuspendedWindow window(false, nullptr);
    int made = 0;
    window.setHandupNoticeFactory([&made] {
        ++made;
        auto* notice = new QWidget;
        notice->resize(426, 141);
        return notice;
    });
    // With QRect's inclusive edges the right side is 600 + 240 - 1 = 839 and the bottom is 200 +
    // 177 - 1 = 376.
    window.setGeometry(600, 200, 240, 177);
    window.setNeedHandup(true);
    QSignalSpy spy(&window, &ShareScreen_SuspendedWindow::micMuteChanedNormal);
    window.micButton()->imageButton()->click();
    // The click returned with the notice up: no nested loop ran.
    QVERIFY(window.handupNotice());
    QVERIFY(window.handupNotice()->isVisible());
    // Right edges lined up (839 - 426), centres level ((200 + 376) / 2 - 70.5, truncated).
    QCOMPARE(window.handupNotice()->pos(), QPoint(413, 217));
    window.micButton()->imageButton()->click();
    QCOMPARE(made, 1);
    QCOMPARE(spy.count(), 0);
    window.handupNotice()->close();
    // Polled, so that the window may let go of the closed notice in a later event.
    QTRY_VERIFY(!window.handupNotice());
}

// Follows one video tile from the render manager through its owners: a meeting window, the
// floating window, back to the pool, the floating window again and the pool at the end. A stream
// names its tile by renderId and its target window by windowId, so the floating window can take
// the tile even from another parent. While hidden it keeps the stream it got and uses it once it
// is shown.
void TestShareWidgets::floatingTileIsSeatedBeforeItShows()
{
    ShareScreen_SuspendedWindow window(false, nullptr);
    QWidget meeting;
    meeting.resize(640, 360);
    meeting.show();
    const QList<VideoCell*> remote = ZkRenderManager::instance()->remoteCells();
    QVERIFY(!remote.isEmpty());
    VideoCell* tile = remote.last();
    // Puts the tile into use in a visible meeting window, so that the floating window has to take
    // it from another owner.
    tile->setRecycle(false);
    tile->setParent(&meeting);
    tile->show();
    KorvSDK::ZkVideoStreamInfo stream;
    stream.callUri = KorvSDK::ZkString("301@t");
    stream.dataSourceId = KorvSDK::ZkString("301@t");
    stream.displayName = KorvSDK::ZkString("Frank");
    stream.videoState = 5;
    stream.renderId = tile->videoRenderId();
    // winId() creates the native window when there is none yet, so a window that is still hidden
    // already has an id to be addressed by.
    const QByteArray windowId = QByteArray::number(static_cast<qulonglong>(window.winId()));
    stream.windowId = KorvSDK::ZkString(windowId.constData());

    // Hidden, the floating window takes its tile at once but does not show it.
    window.onStreamChanged({stream});
    QCOMPARE(window.videoCell(), tile);
    // window() climbs to the top-level widget, so this holds at whatever depth the tile sits.
    QCOMPARE(tile->window(), &window);
    QVERIFY(tile->isHidden());

    // Shown, it seats the tile again and shows it with the stream it got.
    window.show();
    QCOMPARE(window.videoCell(), tile);
    QCOMPARE(tile->window(), &window);
    QVERIFY(tile->isVisible());
    QCOMPARE(QString::fromUtf8(tile->getVideoInfo().displayName.c_str()), QStringLiteral("Frank"));

    // The meeting window takes the tile for a late list of its own and gives it
    // back to the pool: the floating window's next list seats it again rather
    // than showing it loose as a window of its own.
    tile->setParent(&meeting);
    // Recycling takes the parent away, and a QWidget without a parent is a window of its own once
    // shown. The tile must therefore get its parent back before it is shown again.
    tile->setRecycle(true);
    QVERIFY(!tile->parentWidget());
    window.onStreamChanged({stream});
    QVERIFY(!tile->isWindow());
    QCOMPARE(tile->window(), &window);
    QVERIFY(tile->isVisible());
    // Taking the tile again must clear the recycled mark too.
    QVERIFY(!tile->isRecycled());

    // Hidden again, it gives the tile back: hidden and without a parent.
    window.hide();
    // The window forgets its tile as well as giving it back, so it holds no pointer to a tile that
    // may be seated elsewhere later.
    QVERIFY(!window.videoCell());
    QVERIFY(tile->isRecycled());
    QVERIFY(!tile->parentWidget());
    QVERIFY(!tile->isVisible());
}

// The corner is the screen size less the window size less a margin: 1920 - 240 - 20 = 1660 and
// 1080 - 177 - 100 = 803. Only a size goes in, so the screen's own offset is not part of the
// result.
void TestShareWidgets::floatingCornerCountsScreenSize()
{
    const QSize size(240, 177);
    QCOMPARE(ShareScreen_SuspendedWindow::cornerFor(QSize(1920, 1080), size, 20, 100), QPoint(1660, 803));
    QCOMPARE(ShareScreen_SuspendedWindow::cornerFor(QSize(1280, 1024), size, 50, 100), QPoint(990, 747));
}

// The region is the frame without its border, 6 pixels at the left, right and bottom and 24 at the
// top: 820 - 12 = 808 and 460 - 24 - 6 = 430.
void TestShareWidgets::frameGeometryAndReport()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect position = ShareItemFocusWidget::defaultPosition();
    QCOMPARE(position.size(), QSize(820, 460));
    // QRect::right() is one less than left + width, and the expected value counts on that: on a
    // screen 1920 wide starting at 0, 1919 / 2 - 410 gives 549, not 550.
    QCOMPARE(position.topLeft(), QPoint((screen.left() + screen.right()) / 2 - 410, (screen.top() + screen.bottom()) / 2 - 230));
    QCOMPARE(ShareItemFocusWidget::defauleRegion(), QRect(position.x() + 6, position.y() + 24, 808, 430));

    auto* annotation = new RecordingAnnotation;
    ShareItemFocusWidget::setAnnotationFactory([annotation](QWidget*, int, int, bool) { return annotation; });
    ShareItemFocusWidget frame(nullptr, true, false);
    // The factory is static and is called while the frame is built. It is cleared right after, so
    // that frames made elsewhere do not get this recorder.
    ShareItemFocusWidget::setAnnotationFactory(nullptr);
    QCOMPARE(frame.annotation(), annotation);
    frame.setGeometry(100, 100, 820, 460);
    QSignalSpy spy(&frame, &ShareItemFocusWidget::focusWidgetRectDidChanged);
    frame.show();
    QTRY_VERIFY(spy.count() >= 1);
    // The corners are inclusive: 100 + 6 = 106 up to 106 + 808 - 1 = 913, and 100 + 24 = 124 up to
    // 124 + 430 - 1 = 553.
    QCOMPARE(spy.last().at(1).toRect(), QRect(QPoint(106, 124), QPoint(913, 553)));
    QTest::mouseRelease(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // After the release the layer holds the same region, this time as x, y, width and height.
    QCOMPARE(annotation->layer, QRect(106, 124, 808, 430));

    QSignalSpy moving(&frame, &ShareItemFocusWidget::focusWidgetWillMove);
    // The point (10, 10) lies in the top border of 24 pixels, outside the shared region, so the
    // press takes hold of the frame.
    QTest::mousePress(&frame, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(frame.isDragging());
    // Built by hand because a drag needs the left button held: a move has no button of its own,
    // and the held one is passed in the next argument. The global point is the frame's corner at
    // 100, 100 plus 20, 10.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), QPointF(120, 110), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&frame, &move);
    QCOMPARE(moving.count(), 1);
}

// The annotation is told only when state 2 is entered or left: the two steps to 1 add nothing to
// the list, 2 adds true and the return to 0 adds false.
void TestShareWidgets::frameStateColours()
{
    auto* annotation = new RecordingAnnotation;
    ShareItemFocusWidget::setAnnotationFactory([annotation](QWidget*, int, int, bool) { return annotation; });
    ShareItemFocusWidget frame(nullptr, false, false);
    ShareItemFocusWidget::setAnnotationFactory(nullptr);
    frame.resize(400, 300);
    QCOMPARE(frame.borderColour(), QColor(QStringLiteral("#2394DC")));
    frame.updateState(1);
    frame.updateState(1);
    QCOMPARE(frame.borderColour(), QColor(QStringLiteral("#ECA330")));
    frame.updateState(2);
    QCOMPARE(annotation->pauses, (QList<bool>{true}));
    frame.updateState(0);
    QCOMPARE(annotation->pauses, (QList<bool>{true, false}));
    const QImage picture = frame.grab().toImage();
    // Reads a drawn pixel as well, at x 2 inside the side border and half way down the height of
    // 300.
    QCOMPARE(QColor(picture.pixel(2, 150)), QColor(QStringLiteral("#2394DC")));

    // The name alone is shortened; the fixed ending after it has to stay whole.
    frame.setContentOnHoldTips(QString(300, QLatin1Char('W')), QStringLiteral("的共享正在被广播"));
    QVERIFY(frame.contentOnHoldLabel()->text().contains(QChar(0x2026)));
    QVERIFY(frame.contentOnHoldLabel()->text().endsWith(QStringLiteral("的共享正在被广播")));
    const QString turned = QStringLiteral("Bob") + QChar(0x202E) + QStringLiteral("gnp");
    frame.setContentOnHoldTips(turned, QStringLiteral("的共享正在被广播"));
    // 0x202E overrides the text direction to right to left. The isolate characters 0x2068 and
    // 0x2069 around the name keep that effect inside it, so the ending after the name still reads
    // in its own direction.
    QCOMPARE(frame.contentOnHoldLabel()->text(), QChar(0x2068) + turned + QChar(0x2069) + QStringLiteral("的共享正在被广播"));
}

ZK_TEST_MAIN(TestShareWidgets)
#include "tst_sharewidgets.moc"
