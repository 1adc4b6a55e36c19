/*
 * Drives VideoCell, one participant's tile, and its parts (state text, avatar, watermark, name,
 * overlay) against a fake SDK. Tests build a stream record with stream() and hand it over with
 * setVideoInfo(): outside a pass it takes effect at once, while between prepare() and
 * updateVideoInfo() it is held until the latter applies it. Results are read back through the
 * tile's accessors and child widgets. The fake SDK and the adaptor singleton are shared by all
 * tests, so initTestCase() has to install the one into the other first.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkImageView.h"
#include "video/AudioNameView.h"
#include "video/CellState.h"
#include "video/VideoCell.h"
#include "video/WaterMark.h"
#include "video/ZkBlueRectWidget.h"
#include "video/ZkVideoCoverProxyWidget.h"
#include "video/ZkVideoRenderWidget.h"

#include <QElapsedTimer>
#include <QtTest>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

namespace {
// The call URI doubles as the data source id, so tests can compare dataSourceId() with it. In the
// tests below videoState 5 shows video, 2 is a pending request and 1 is a camera that is off.
ZkVideoStreamInfo stream(const char* callUri, int videoState, bool content = false)
{
    ZkVideoStreamInfo info;
    info.callUri = ZkString(callUri);
    info.dataSourceId = ZkString(callUri);
    info.displayName = ZkString("Alice");
    info.videoState = videoState;
    info.isContent = content;
    // Width and height are fractions of the layout rectangle, so 1 by 1 fills it.
    info.layoutWidth = 1;
    info.layoutHeight = 1;
    return info;
}
} // namespace

class TestVideoCell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs slots in declaration order. This one has to stay ahead of any that makes a
    // tile, since it starts by checking that the icon resource is not registered yet.
    void firstTileHasTheTelephone();
    void avatarIsLoadedAtEveryCall();

    void passStoresUntilApplied();
    void recycleClosesThePass();
    void fractionChanges_data();
    void fractionChanges();
    void geometryFromFractions_data();
    void geometryFromFractions();
    void stateTexts_data();
    void stateTexts();
    void sameStreamKeepsItsStateText();
    void localVideoResumesLate();
    void watermarkOnlyOnContent();
    void overlayMovesToTheProxyHost();
    void hostGoneBeforeTheTile();
    void namesArePlainText();
    void speakerFrameNeedsFocus();
    void ownTileShowsTheAccountPicture();

private:
    // The adaptor is given only a pointer to this object, so it is a member and lives through all
    // the tests.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestVideoCell::initTestCase()
{
    // The fake goes in before init(), which has to return 0. If a check fails here, Qt Test runs
    // none of the test functions.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestVideoCell::firstTileHasTheTelephone()
{
    // The first tile of the process, made before anything registered the pack.
    QVERIFY(!QFile::exists(QStringLiteral(":/res/meeting/meeting_videoCell_telphone.png")));
    CellState state;
    // The label is looked up by object name, so that name in CellState has to stay. A non-null
    // pixmap shows that building the CellState alone made the icon available.
    QVERIFY(!state.findChild<QLabel*>(QStringLiteral("lb_video_state_icon"))->pixmap(Qt::ReturnByValue).isNull());
}

void TestVideoCell::passStoresUntilApplied()
{
    QWidget window;
    window.resize(640, 360);
    // Declared after its parent window, so it is destroyed first and detaches itself. In the other
    // order the window would delete an object that lives on the stack.
    VideoCell cell(&window, false);
    window.show();

    // Without an open pass there is nothing to apply.
    cell.updateVideoInfo();
    QCOMPARE(cell.dataSourceId(), QString());

    cell.prepare();
    cell.setVideoInfo(stream("301@t", 2));
    cell.setVideoInfo(stream("302@t", 5));
    // The last record of a pass wins, and getVideoInfo() already returns it, but dataSourceId()
    // and the shown video still reflect what was applied before.
    QCOMPARE(QString::fromUtf8(cell.getVideoInfo().callUri.c_str()), QStringLiteral("302@t"));
    QCOMPARE(cell.dataSourceId(), QString());
    QVERIFY(!cell.isVideoShown());

    cell.updateVideoInfo();
    QCOMPARE(cell.dataSourceId(), QStringLiteral("302@t"));
    QVERIFY(cell.isVideoShown());
    QVERIFY(!cell.renderWidget()->isHidden());
    QVERIFY(!cell.isInPass());
}

void TestVideoCell::recycleClosesThePass()
{
    QWidget window;
    VideoCell cell(&window, false);
    cell.prepare();
    cell.setVideoInfo(stream("301@t", 5));
    // Recycling in mid-pass detaches and hides the tile and drops the record waiting in the pass,
    // so the updateVideoInfo() below finds nothing to apply.
    cell.setRecycle(true);
    QVERIFY(cell.isRecycled());
    QVERIFY(!cell.parentWidget());
    QVERIFY(cell.isHidden());
    cell.updateVideoInfo();
    QCOMPARE(cell.dataSourceId(), QString());
}

void TestVideoCell::fractionChanges_data()
{
    QTest::addColumn<float>("before");
    QTest::addColumn<float>("after");
    QTest::addColumn<bool>("changed");
    // The f suffixes matter: the values have to be of the column's type, float, or Qt Test rejects
    // the row.
    QTest::newRow("same") << 0.25f << 0.25f << false;
    QTest::newRow("other") << 0.25f << 0.5f << true;
    QTest::newRow("both zero") << 0.0f << 0.0f << false;
    // The relative tolerance holds near zero too: no absolute one is added.
    QTest::newRow("zero and a tiny fraction") << 0.0f << 1e-13f << true;
}

void TestVideoCell::fractionChanges()
{
    QFETCH(float, before);
    QFETCH(float, after);
    QFETCH(bool, changed);
    QWidget window;
    VideoCell cell(&window, false);
    ZkVideoStreamInfo info = stream("301@t", 5);
    info.layoutY = before;
    cell.setVideoInfo(info);
    // The first fraction was set outside a pass and is the baseline. The second is set inside one,
    // and the answer is read before updateVideoInfo(), so it has to be known while the pass is
    // still open.
    cell.prepare();
    info.layoutY = after;
    cell.setVideoInfo(info);
    QCOMPARE(cell.videoGeometryRatioChanged(), changed);
}

void TestVideoCell::geometryFromFractions_data()
{
    QTest::addColumn<QRectF>("fractions");
    QTest::addColumn<QRect>("layoutRect");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("lower middle") << QRectF(0.25, 0.5, 0.5, 0.5) << QRect(0, 0, 1280, 720)
                                  << QRect(320, 360, 640, 360);
    // Half of 1777 is 888.5, which rounds to 889 for both the offset and the width. The width is
    // rounded by itself, not taken from rounded edges: x is 71 + 889 = 960 and the tile ends at
    // 1849, while the rectangle ends at 71 + 1777 = 1848.
    QTest::newRow("offset rectangle") << QRectF(0.5, 0, 0.5, 0.5) << QRect(71, 10, 1777, 1000)
                                      << QRect(71 + 889, 10, 889, 500);
    QTest::newRow("thirds round halves up") << QRectF(1.0 / 3, 0, 1.0 / 3, 1) << QRect(0, 0, 100, 90)
                                            << QRect(33, 0, 33, 90);
}

void TestVideoCell::geometryFromFractions()
{
    QFETCH(QRectF, fractions);
    QFETCH(QRect, layoutRect);
    QFETCH(QRect, expected);

    QWidget window;
    VideoCell cell(&window, false);
    ZkVideoStreamInfo info = stream("301@t", 5);
    info.layoutX = float(fractions.x());
    info.layoutY = float(fractions.y());
    info.layoutWidth = float(fractions.width());
    info.layoutHeight = float(fractions.height());
    cell.setVideoInfo(info);
    // Scales the fractions of the record set before, so the order of these two calls matters.
    cell.setVideoGeometry(layoutRect);
    QCOMPARE(cell.geometry(), expected);
    // The render widget fills the tile and is placed in the tile's own coordinates, hence the
    // origin 0,0 whatever the tile's position.
    QCOMPARE(cell.renderWidget()->geometry(), QRect(QPoint(0, 0), expected.size()));

    // An empty layout rectangle leaves the tile where it is.
    cell.setVideoGeometry(QRect(0, 0, 0, 500));
    QCOMPARE(cell.geometry(), expected);
}

void TestVideoCell::stateTexts_data()
{
    QTest::addColumn<int>("videoState");
    QTest::addColumn<bool>("content");
    QTest::addColumn<int>("muteReason");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("textShown");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<bool>("videoShown");

    QTest::newRow("video") << 5 << false << 0 << QString() << false << false << true;
    QTest::newRow("camera off") << 1 << false << 0 << QString() << false << false << false;
    // Qt Test converts a plain literal to the QString column as UTF-8, so this source file has to
    // stay in that encoding.
    QTest::newRow("requested") << 2 << false << 0 << "视频请求中..." << true << false << false;
    QTest::newRow("content requested") << 2 << true << 0 << "共享内容请求中..." << true << false << false;
    QTest::newRow("audio file") << 7 << true << 0 << "正在共享音频文件" << true << false << false;
    // The same state 5 as the first row: the mute reason adds text and icon without hiding the
    // video.
    QTest::newRow("phone call, muted") << 5 << false << 5 << "正在接听手机电话" << true << true << true;
    QTest::newRow("unknown state") << 42 << false << 0 << QString() << false << false << false;
}

void TestVideoCell::stateTexts()
{
    QFETCH(int, videoState);
    QFETCH(bool, content);
    QFETCH(int, muteReason);
    QFETCH(QString, text);
    QFETCH(bool, textShown);
    QFETCH(bool, iconShown);
    QFETCH(bool, videoShown);

    QWidget window;
    VideoCell cell(&window, false);
    window.show();
    ZkVideoStreamInfo info = stream("301@t", videoState, content);
    info.muteReason = muteReason;
    // Only the phone call row has reason 5, so it is the only one marked as muted.
    info.isAudioMute = muteReason == 5;
    cell.setVideoInfo(info);
    QCOMPARE(cell.cellState()->isVideoStateTextVisible(), textShown);
    QCOMPARE(cell.cellState()->isVideoStateIconVisible(), iconShown);
    if (textShown)
        QCOMPARE(cell.cellState()->videoStateText(), text);
    QCOMPARE(cell.isVideoShown(), videoShown);
}

void TestVideoCell::sameStreamKeepsItsStateText()
{
    QWidget window;
    VideoCell cell(&window, false);
    window.show();
    cell.setVideoInfo(stream("301@t", 2));
    QVERIFY(cell.cellState()->isVideoStateTextVisible());
    // Still requested: the request text stays and no second timer starts.
    cell.setVideoInfo(stream("301@t", 2));
    QVERIFY(cell.cellState()->isVideoStateTextVisible());
    // After 3 s without video the request text goes.
    QTRY_VERIFY_WITH_TIMEOUT(!cell.cellState()->isVideoStateTextVisible(), 5000);

    // Another participant in the same tile starts afresh.
    cell.setVideoInfo(stream("302@t", 2));
    // The text had run out for 301@t in the same state 2, so the timeout must not carry over to a
    // different stream.
    QVERIFY(cell.cellState()->isVideoStateTextVisible());
}

void TestVideoCell::localVideoResumesLate()
{
    QWidget window;
    VideoCell local(&window, false);
    VideoCell remote(&window, false);
    window.show();
    ZkVideoStreamInfo own = stream("me@t", 1);
    // The data source id makes this the local tile, not the call URI. The remote tile goes through
    // the same change from 1 to 5 as a control and has to show its video at once.
    own.dataSourceId = ZkString(VideoCell::kLocalPreviewId);
    local.setVideoInfo(own);
    remote.setVideoInfo(stream("301@t", 1));

    own.videoState = 5;
    QElapsedTimer clock;
    // Started before the change, so the time measured is never shorter than the real delay.
    clock.start();
    local.setVideoInfo(own);
    remote.setVideoInfo(stream("301@t", 5));
    QVERIFY(remote.isVideoShown());
    QVERIFY(!local.isVideoShown());
    QTRY_VERIFY(local.isVideoShown());
    QVERIFY(clock.elapsed() >= 450);

    // Stopped again before the delay ends: the camera that is off stays hidden.
    own.videoState = 1;
    // Goes back to "off" first, so that the next 5 is a fresh start with a delay of its own, which
    // the last 1 then has to cancel.
    local.setVideoInfo(own);
    own.videoState = 5;
    local.setVideoInfo(own);
    own.videoState = 1;
    local.setVideoInfo(own);
    // That something does not happen cannot be polled for, so a fixed wait gives a leftover timer
    // the chance to fire before the check.
    QTest::qWait(700);
    QVERIFY(!local.isVideoShown());
}

void TestVideoCell::watermarkOnlyOnContent()
{
    QWidget window;
    window.resize(640, 360);
    VideoCell cell(&window, false);
    cell.resize(640, 360);
    window.show();
    cell.setVideoInfo(stream("301@t", 5));
    cell.setWaterMarkString(QStringLiteral("Alice 123"));
    QVERIFY(cell.waterMark()->isHidden());

    cell.setVideoInfo(stream("301@t", 5, true));
    cell.setWaterMaskVisible(true);
    QVERIFY(!cell.waterMark()->isHidden());
    cell.setWaterMaskVisible(false);
    QVERIFY(cell.waterMark()->isHidden());

    // Given back and taken for the next meeting: this meeting's text does not come along.
    cell.setRecycle(true);
    cell.setRecycle(false);
    // Recycling took away the parent and hid the tile, so both are restored by hand before it is
    // used again.
    cell.setParent(&window);
    cell.show();
    cell.setVideoInfo(stream("302@t", 5, true));
    cell.setWaterMaskVisible(true);
    // Content and the visible flag are both set, as when the mark showed above. Only the text is
    // lacking, because recycling dropped it.
    QVERIFY(cell.waterMark()->isHidden());
}

void TestVideoCell::overlayMovesToTheProxyHost()
{
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(800, 600);
    auto* area = new QWidget(&window);
    area->setGeometry(0, 0, 800, 600);
    VideoCell cell(area, false);
    window.show();

    cell.setVideoInfo(stream("301@t", 5));
    QCOMPARE(cell.overlay()->parentWidget(), static_cast<QWidget*>(&cell));

    auto* host = new QWidget(&window);
    // Host and area cover the same part of the window, so the tile's position in the area is also
    // the overlay's position in the host.
    host->setGeometry(area->geometry());
    area->setProperty(VideoCell::kProxyProperty, QVariant::fromValue<QWidget*>(host));
    cell.setGeometry(100, 50, 320, 180);
    // Makes the tile look at the property again, as it was set after the video was already
    // showing. The overlay then takes the tile's rectangle in the host's coordinates, and 0,0 once
    // it is back home.
    cell.updateVisible();
    QCOMPARE(cell.overlay()->parentWidget(), host);
    QCOMPARE(cell.overlay()->geometry(), QRect(100, 50, 320, 180));

    // Without video the overlay comes home.
    cell.updateVideoRenderVisible(false);
    QCOMPARE(cell.overlay()->parentWidget(), static_cast<QWidget*>(&cell));
    QCOMPARE(cell.overlay()->geometry(), QRect(0, 0, 320, 180));
}

void TestVideoCell::hostGoneBeforeTheTile()
{
    // A host that goes first takes the overlay with it; the tile then goes
    // without touching it.
    QWidget window;
    auto* area = new QWidget(&window);
    auto* host = new QWidget(&window);
    area->setProperty(VideoCell::kProxyProperty, QVariant::fromValue<QWidget*>(host));
    // On the heap, so that the test decides when the tile goes: after its host but before the
    // window.
    auto* cell = new VideoCell(area, false);
    window.show();
    cell->setVideoInfo(stream("301@t", 5));
    QCOMPARE(cell->overlay()->parentWidget(), host);
    QPointer<QWidget> overlay(cell->overlay());
    delete host;
    QVERIFY(overlay.isNull());
    // Deleting the host deleted the overlay as its child. The tile has to notice this and return
    // null, or its own destructor would touch a dead widget.
    QCOMPARE(cell->overlay(), nullptr);
    delete cell;
}

void TestVideoCell::namesArePlainText()
{
    QWidget window;
    window.resize(640, 360);
    VideoCell cell(&window, false);
    cell.resize(640, 360);
    window.show();
    ZkVideoStreamInfo info = stream("301@t", 5);
    info.displayName = ZkString("<img src=x><b>Eve</b>");
    cell.setVideoInfo(info);
    QCOMPARE(cell.audioNameView()->shownName(), QStringLiteral("<img src=x><b>Eve</b>"));
    const QLabel* label = cell.audioNameView()->findChild<QLabel*>(QStringLiteral("lb_name"));
    QVERIFY(label);
    // The stored name alone proves little: a QLabel left at its default format guesses, and would
    // render this name as rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestVideoCell::speakerFrameNeedsFocus()
{
    QWidget window;
    VideoCell cell(&window, false);
    window.show();
    ZkVideoStreamInfo info = stream("301@t", 5);
    info.isActiveSpeaker = true;
    cell.setVideoInfo(info);
    QVERIFY(!cell.activeSpeakerFrame()->paintFlag());
    // Takes effect on the record the tile already holds, without another setVideoInfo(). The frame
    // needs both this focus and isActiveSpeaker, and goes when either is lacking.
    cell.setFocusActiveSpeaker(true);
    QVERIFY(cell.activeSpeakerFrame()->paintFlag());
    info.isActiveSpeaker = false;
    cell.setVideoInfo(info);
    QVERIFY(!cell.activeSpeakerFrame()->paintFlag());
}

void TestVideoCell::ownTileShowsTheAccountPicture()
{
    // A reference into the adaptor singleton, so the picture set here is seen by later tests too
    // unless it is cleared at the end.
    KorvSdkSignedInAccount& account = KorvSdkAdaptor::getInstance()->signedInAccount();
    account.avatarUrl = QStringLiteral("https://avatars.mivolane.test/me.png");
    QWidget window;
    VideoCell local(&window, false);
    window.show();
    ZkVideoStreamInfo own = stream("me@t", 1);
    own.dataSourceId = ZkString(VideoCell::kLocalPreviewId);
    local.setVideoInfo(own);
    CellState* state = local.findChild<CellState*>();
    QVERIFY(state);
    QCOMPARE(state->avatarUrl(), account.avatarUrl);
    // A remote tile keeps the participant's own picture.
    VideoCell remote(&window, false);
    remote.setVideoInfo(stream("301@t", 1));
    QVERIFY(remote.findChild<CellState*>()->avatarUrl() != account.avatarUrl);
    account.avatarUrl.clear();
}

void TestVideoCell::avatarIsLoadedAtEveryCall()
{
    // Every stream list gives a tile its participant again; the picture is
    // asked for each time, so one that failed before can still come.
    CellState state;
    auto* avatar = state.findChild<ZkImageView*>();
    QVERIFY(avatar);
    QSignalSpy loads(avatar, &ZkImageView::sigImageLoadFinished);
    const QString fallback = QStringLiteral(":/res/meeting/contact_big.png");
    state.queryAndSetAvatar(QString(), fallback);
    state.queryAndSetAvatar(QString(), fallback);
    // No event loop runs between the calls, so each has to finish its load and emit before it
    // returns. Skipping the second call because its arguments are unchanged would give 1.
    QCOMPARE(loads.count(), 2);
}

ZK_TEST_MAIN(TestVideoCell)
#include "tst_videocell.moc"
