/*
 * Checks RecordManager against a recording SDK: requests made through the manager must reach the
 * SDK with the expected arguments, and callbacks fired from it must come back as signals and a
 * changed running flag. The first test runs while the adaptor has no SDK at all; init() then
 * installs the fake, opens the adaptor and signs a user in once, and empties the records before
 * each later test. The tests make their own RecordManager, so flag and business id start fresh,
 * while the adaptor and the signed-in account carry over. The order of the slots therefore
 * matters.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/RecordManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QWidget>
#include <QtTest>
#include <memory>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Numbers under which the fake files its requests; a test passes one to requests() to get the
// calls of a single SDK function.
const int StartSlot = 158;
const int StopSlot = 159;
const int LayoutSlot = 160;
const int StorePathSlot = 161;
const int LogSlot = 138;

// Keeps what the slots the fake only knows as addresses point to.
class RecordingFakeSdk : public FakeKorvSdk
{
public:
    // Filled during the call, so the tests can look at the values after the manager has returned.
    QList<QByteArray> directories;
    QList<QByteArray> reserved;
    QList<ZkLocalRecordLayout> layouts;

    void setRecordingsFilePath(ZkLocalRecordStorePath* path) override
    {
        // QByteArray copies up to the terminating zero, so the text survives the caller's struct.
        // A null pointer gives a null array, which compares equal to an empty one.
        directories << QByteArray(path->directory);
        reserved << QByteArray(path->reserved);
        FakeKorvSdk::setRecordingsFilePath(path);
    }
    void updateLocalRecordLayout(ZkLocalRecordLayout* layout) override
    {
        // Stored by value, since the pointer belongs to the caller. The base function still runs,
        // so the override adds to the fake's own handling and does not replace it.
        layouts << *layout;
        FakeKorvSdk::updateLocalRecordLayout(layout);
    }
};

// The business information is the caller's and passed through unread.
const ZkLocalRecordBusinessInfo& businessInfo()
{
    // Static, so the address stays the same for the whole run; startPassesThePathAsUtf8 compares
    // that address. The bytes themselves play no part in the checks.
    alignas(8) static const char storage[64] = {};
    return *reinterpret_cast<const ZkLocalRecordBusinessInfo*>(storage);
}

QString text(const ZkString& value)
{
    return QString::fromUtf8(value.c_str());
}

// Fills just the three texts that identify a stream. Everything else keeps its default until a
// test sets it.
ZkVideoStreamInfo stream(const char* sourceId, const char* name, const char* callUri)
{
    ZkVideoStreamInfo info;
    info.dataSourceId = ZkString(sourceId);
    info.displayName = ZkString(name);
    info.callUri = ZkString(callUri);
    return info;
}

// "sourceId|channel|local|content|name|received|mute|left,top,width,height"
QString describe(const ZkLocalRecordLayoutElement& element)
{
    // Each arg() fills the lowest marker still left, so the calls must stay in the order of the
    // fields. Whole numbers print without decimals: 1.0f becomes 1, while 0.25f becomes 0.25.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8,%9,%10,%11")
        .arg(text(element.sourceId))
        .arg(element.channelId)
        .arg(int(element.localVideoSource))
        .arg(int(element.content))
        .arg(text(element.displayName))
        .arg(int(element.videoReceived))
        .arg(int(element.audioMute))
        .arg(double(element.left))
        .arg(double(element.top))
        .arg(double(element.width))
        .arg(double(element.height));
}

// Equals a default-constructed element: texts empty, numbers and flags zero, except audioMute,
// which starts out as true and gives the single 1.
const QString EmptyElement = QStringLiteral("|0|0|0||0|1|0,0,0,0");
// Stands for the meeting layout: the geometry of one tile showing 301@t as
// fractions of its parent, counting how often it is asked.
struct TileGeometry
{
    // A tile at x 100, y 0 with size 200 x 100 in a parent of 400 x 200 gives 0.25, 0, 0.5, 0.5.
    // The count goes through a pointer, so a copy of this functor still counts into the test's own
    // variable.
    QVector<float> operator()(const QString& callUri, bool content)
    {
        ++*asked;
        // Another address or a content stream gets four zeros rather than an empty vector, so the
        // result has four values on both paths.
        if (callUri != QLatin1String("301@t") || content)
            return QVector<float>(4, 0.0f);
        const QWidget* parent = tile->parentWidget();
        const QRect rect = tile->geometry();
        return {float(rect.x()) / parent->width(), float(rect.y()) / parent->height(),
                float(rect.width()) / parent->width(), float(rect.height()) / parent->height()};
    }

    // Not owned. It needs a parent widget with a non-zero width and height, because the fractions
    // are divided by them.
    QWidget* tile;
    int* asked;
};
} // namespace

// Qt Test calls the test slots in the order they are declared and runs init() before each of them,
// and again before each row of a data-driven one. Inserting a test above the first would take away
// the state that one checks.
class TestRecordManager : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, while the adaptor has no SDK.
    void startWithoutAnSdkStillSetsTheFlag();

    void init();

    void runningFlagFollowsTheSdk();
    void stopBeforeAnyReportSendsAnEmptyBusinessId();
    void startPassesThePathAsUtf8();
    void layoutGoesToTheSdkWithItsDescription();

    void streamWithoutIdentityGivesTheEmptyElement_data();
    void streamWithoutIdentityGivesTheEmptyElement();
    void elementTakesItsTileGeometry_data();
    void elementTakesItsTileGeometry();
    void wholeCanvasElements();
    void convertToZkArrayCopiesDeeply();

    void defaultFolderIsStoredAtTheFirstSet();
    void otherFolderIsNeverCreated();

private:
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback);
    QStringList _logLines() const;

    // A member and not a local of init(), because the adaptor is given its address and goes on
    // using it in later tests.
    RecordingFakeSdk m_sdk;
    // Set once the adaptor is open and the user signed in, so that init() does this work a single
    // time.
    bool m_sdkReady = false;
};

void TestRecordManager::startWithoutAnSdkStillSetsTheFlag()
{
    RecordManager manager;
    manager.startLocalRecord(QStringLiteral("meeting.mp4"), ZkLocalRecordType(0), ZkLocalRecordMode(0),
                             ZkVideoResolution(0), false, businessInfo());
    // The flag is the manager's own: start sets it and stop clears it, with nobody there to report
    // a status back.
    QVERIFY(manager.isLocalRecordRunning());
    manager.stopLocalRecord();
    QVERIFY(!manager.isLocalRecordRunning());
    QVERIFY(m_sdk.requests().isEmpty());
}

void TestRecordManager::init()
{
    // Qt Test runs init() before the first test too, and installing the fake here would give that
    // test an SDK.
    if (qstrcmp(QTest::currentTestFunction(), "startWithoutAnSdkStillSetsTheFlag") == 0)
        return;
    if (!m_sdkReady) {
        // Queued signals can carry only registered types, and the callbacks are fired on a foreign
        // thread, so registration comes before the first one.
        KorvSdkMetaTypes::registerAll();
        KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
        // If this fails, the macro returns from init() with m_sdkReady still false, and the next
        // test tries the whole set-up again.
        QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
        // Signed in, so that the user's settings store is open.
        _fire([](IKorvSDKCallbacks& callbacks) {
            // The display name given here comes back as the name of the manager's own elements, in
            // layoutGoesToTheSdkWithItsDescription and wholeCanvasElements.
            ZkAccountInfo account;
            account.userId = 8801;
            account.displayName = ZkString("录制者 Rec");
            callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
        });
        m_sdkReady = true;
    }
    // The stored folder outlasts the manager that set it. Without the removal,
    // defaultFolderIsStoredAtTheFirstSet could read the folder of another test instead of the
    // default.
    ZkCache::instance()->remove(ZkCacheKey::localRecordingFilePath());
    // Cleared after the set-up, so requests caused by opening the adaptor are not counted as the
    // test's.
    m_sdk.clearRequests();
    m_sdk.directories.clear();
    m_sdk.reserved.clear();
    m_sdk.layouts.clear();
}

void TestRecordManager::_fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
{
    // The callback does not run on the test's thread, so its effect may arrive only when events
    // are processed. That is why the tests wait with a QTRY macro for the first thing they check
    // after firing.
    m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
}

QStringList TestRecordManager::_logLines() const
{
    // Argument 0 of a log request is the line in UTF-8. value(0) turns a request without arguments
    // into an empty line instead of reading out of range.
    QStringList lines;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(LogSlot))
        lines << QString::fromUtf8(request.arguments.value(0).toByteArray());
    return lines;
}

void TestRecordManager::runningFlagFollowsTheSdk()
{
    RecordManager manager;
    QSignalSpy statuses(&manager, &RecordManager::sigLocalRecordStatusChanged);
    QSignalSpy results(&manager, &RecordManager::sigLocalRecordResult);

    manager.startLocalRecord(QStringLiteral("meeting.mp4"), ZkLocalRecordType(1), ZkLocalRecordMode(2),
                             ZkVideoResolution(3), true, businessInfo());
    QCOMPARE(m_sdk.requests(StartSlot).size(), 1);
    QVERIFY2(manager.isLocalRecordRunning(), "running from the request on");

    // A status report overwrites it.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onLocalRecordStatusChanged(false, "biz-0"); });
    QTRY_VERIFY(!manager.isLocalRecordRunning());
    // Drops the biz-0 report that was just waited for, so the count of 1 below belongs to biz-1
    // alone.
    statuses.clear();
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onLocalRecordStatusChanged(true, "biz-1"); });
    QTRY_COMPARE(statuses.count(), 1);
    QVERIFY(manager.isLocalRecordRunning());
    QCOMPARE(statuses.at(0).at(0).toBool(), true);
    QCOMPARE(statuses.at(0).at(1).toString(), QStringLiteral("biz-1"));
    QVERIFY(_logLines().contains(QStringLiteral("UI onLocalRecordStatusChanged isInRecord=1, bizId=biz-1")));

    // A failure report passes on and keeps the flag; its business id is the one stopped.
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLocalRecordResult(false, ZkLocalRecordErrorType(7), "/录像/a.mp4", "biz-2");
    });
    QTRY_COMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).toBool(), false);
    QCOMPARE(results.at(0).at(1).value<ZkLocalRecordErrorType>(), ZkLocalRecordErrorType(7));
    QCOMPARE(results.at(0).at(2).toString(), QStringLiteral("/录像/a.mp4"));
    QCOMPARE(results.at(0).at(3).toString(), QStringLiteral("biz-2"));
    QVERIFY(manager.isLocalRecordRunning());
    QVERIFY(_logLines().contains(
        QStringLiteral("UI onLocalRecordResult isSuccess=0, code=7, filePath=/录像/a.mp4, bizId=biz-2")));

    manager.stopLocalRecord();
    // Checked without waiting: stopLocalRecord() clears the flag itself and needs no report from
    // the SDK.
    QVERIFY(!manager.isLocalRecordRunning());
    const QList<FakeKorvSdk::Request> stops = m_sdk.requests(StopSlot);
    QCOMPARE(stops.size(), 1);
    QCOMPARE(stops.at(0).arguments.value(0).toByteArray(), QByteArray("biz-2"));

    // Every status report decides, also one that says a recording runs.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onLocalRecordStatusChanged(true, "biz-3"); });
    QTRY_VERIFY(manager.isLocalRecordRunning());
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onLocalRecordStatusChanged(false, "biz-3"); });
    QTRY_VERIFY(!manager.isLocalRecordRunning());
}

void TestRecordManager::stopBeforeAnyReportSendsAnEmptyBusinessId()
{
    RecordManager manager;
    manager.stopLocalRecord();
    const QList<FakeKorvSdk::Request> stops = m_sdk.requests(StopSlot);
    QCOMPARE(stops.size(), 1);
    // A null and an empty QByteArray compare equal, so this fixes the id as having no characters,
    // whichever of the two the request holds.
    QCOMPARE(stops.at(0).arguments.value(0).toByteArray(), QByteArray(""));
}

void TestRecordManager::startPassesThePathAsUtf8()
{
    RecordManager manager;
    // The file path goes out as UTF-8, while setRecordingsFilePath() sends its folder as GBK. The
    // Chinese characters make the two encodings differ, so a mix-up would show.
    manager.startLocalRecord(QStringLiteral("/home/u/录像/会议.mp4"), ZkLocalRecordType(1),
                             ZkLocalRecordMode(2), ZkVideoResolution(3), true, businessInfo());
    const QList<FakeKorvSdk::Request> starts = m_sdk.requests(StartSlot);
    QCOMPARE(starts.size(), 1);
    const QVariantList arguments = starts.at(0).arguments;
    QCOMPARE(arguments.value(0).toByteArray(), QStringLiteral("/home/u/录像/会议.mp4").toUtf8());
    // 1, 2 and 3 were passed as type, mode and resolution; being different, they also reveal
    // swapped arguments.
    QCOMPARE(arguments.value(1).toInt(), 1);
    QCOMPARE(arguments.value(2).toInt(), 2);
    QCOMPARE(arguments.value(3).toInt(), 3);
    QCOMPARE(arguments.value(4).toBool(), true);
    // Compares addresses: the SDK must get the very object the caller passed, not a copy.
    QCOMPARE(arguments.value(5).toULongLong(), qulonglong(reinterpret_cast<quintptr>(&businessInfo())));
}

void TestRecordManager::layoutGoesToTheSdkWithItsDescription()
{
    RecordManager manager;
    ZkLocalRecordLayout layout;
    layout.canvasAspectWidth = 16;
    layout.canvasAspectHeight = 9;
    layout.elements = manager.convertToZkArray({manager.getSelfContentRecordLayoutElement()});
    // Building the self content element writes a log line of its own. Clearing here leaves just
    // the line of the update for the comparison of the whole log below.
    m_sdk.clearRequests();

    manager.updateLocalRecordLayout(layout);
    QCOMPARE(m_sdk.layouts.size(), 1);
    QCOMPARE(m_sdk.layouts.at(0).canvasAspectWidth, 16);
    QCOMPARE(m_sdk.layouts.at(0).elements.size(), 1);
    QCOMPARE(text(m_sdk.layouts.at(0).elements[0].displayName), QStringLiteral("录制者 Rec"));
    QCOMPARE(_logLines(), QStringList{QStringLiteral("updateLocalRecordLayout layout = ") +
                                      QString::fromStdString(layout.description())});
}

void TestRecordManager::streamWithoutIdentityGivesTheEmptyElement_data()
{
    QTest::addColumn<QByteArray>("sourceId");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("callUri");

    // Each row leaves out one of the three texts. constData() of an empty QByteArray still points
    // to a terminated string, so stream() gets an empty text and not a null pointer.
    QTest::newRow("no call uri") << QByteArray("src-1") << QByteArray("Alice") << QByteArray();
    QTest::newRow("no source id") << QByteArray() << QByteArray("Alice") << QByteArray("301@t");
    QTest::newRow("no display name") << QByteArray("src-1") << QByteArray() << QByteArray("301@t");
}

void TestRecordManager::streamWithoutIdentityGivesTheEmptyElement()
{
    QFETCH(QByteArray, sourceId);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, callUri);

    QWidget parent;
    parent.resize(400, 200);
    auto* tile = new QWidget(&parent);
    tile->setGeometry(0, 0, 200, 100);
    // The parent, the owner and the counter are declared before the manager and so outlive it; the
    // functor it holds never points to something already destroyed.
    QObject owner;
    int asked = 0;
    RecordManager manager;
    manager.setMeetingLayout(&owner, TileGeometry{tile, &asked});

    ZkVideoStreamInfo info = stream(sourceId.constData(), name.constData(), callUri.constData());
    // These differ from what the empty element shows. If the manager copied part of the stream
    // before rejecting it, content would read 1 or mute would read 0.
    info.videoState = 5;
    info.isContent = true;
    info.isAudioMute = false;
    QCOMPARE(describe(manager.getRecordLayoutElementWithVideoCell(info, true)), EmptyElement);
    // The identity is checked before the geometry: a rejected stream never leads to a question to
    // the layout.
    QCOMPARE(asked, 0);
}

void TestRecordManager::elementTakesItsTileGeometry_data()
{
    QTest::addColumn<QRect>("tile");
    QTest::addColumn<bool>("withLayout");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("invalidLine");

    // The log prints geometry with six decimals, so the rows pass finished texts such as 0.250000.
    // The expected elements use the shorter form that describe() gives.
    const QString invalid = QStringLiteral(
        "UI [updateLocalRecordLayout] invalid element remoteName: Alice 陈, geometry = { left: %1, top: %2, "
        "width: %3, height: %4 }");
    // In the 400 x 200 parent this is 100/400, 0/200, 200/400 and 100/200. The element ends at
    // 0.75 of the width, inside the canvas, so no line is logged.
    QTest::newRow("inside") << QRect(100, 0, 200, 100) << true << "301@t|0|1|0|Alice 陈|1|0|0.25,0,0.5,0.5"
                            << QString();
    // An invalid geometry is logged but not rejected: the element still comes back with its name
    // and its width of 0.
    QTest::newRow("width 0") << QRect(100, 0, 0, 100) << true << "301@t|0|1|0|Alice 陈|1|0|0.25,0,0,0.5"
                             << invalid.arg("0.250000", "0.000000", "0.000000", "0.500000");
    // Left 300/400 plus width 200/400 is 1.25, past the right edge at 1. The values are passed on
    // unclipped.
    QTest::newRow("beyond the right edge")
        << QRect(300, 0, 200, 100) << true << "301@t|0|1|0|Alice 陈|1|0|0.75,0,0.5,0.5"
        << invalid.arg("0.750000", "0.000000", "0.500000", "0.500000");
    // With no layout to ask, the geometry is four zeros, which is logged as invalid just like a
    // tile without width.
    QTest::newRow("no meeting layout")
        << QRect(100, 0, 200, 100) << false << "301@t|0|1|0|Alice 陈|1|0|0,0,0,0"
        << invalid.arg("0.000000", "0.000000", "0.000000", "0.000000");
}

void TestRecordManager::elementTakesItsTileGeometry()
{
    QFETCH(QRect, tile);
    QFETCH(bool, withLayout);
    QFETCH(QString, expected);
    QFETCH(QString, invalidLine);

    QWidget parent;
    parent.resize(400, 200);
    auto* cell = new QWidget(&parent);
    cell->setGeometry(tile);
    QObject owner;
    int asked = 0;
    RecordManager manager;
    if (withLayout)
        manager.setMeetingLayout(&owner, TileGeometry{cell, &asked});

    // The expected elements carry 301@t in the source id field: the call URI goes there, and src-1
    // does not appear.
    ZkVideoStreamInfo info = stream("src-1", "Alice 陈", "301@t");
    info.videoState = 5;
    info.isAudioMute = false;
    QCOMPARE(describe(manager.getRecordLayoutElementWithVideoCell(info, true)), expected);
    // Filtered, because the check concerns this one message; other lines in the log do not matter
    // here.
    const QStringList invalidLines =
        _logLines().filter(QStringLiteral("[updateLocalRecordLayout] invalid element"));
    QCOMPARE(invalidLines, invalidLine.isEmpty() ? QStringList() : QStringList{invalidLine});
}

void TestRecordManager::wholeCanvasElements()
{
    RecordManager manager;
    // Both elements fill the canvas, have no source id and take the account's name. They differ in
    // two flags: the self content has content and received set, the preview has neither.
    QCOMPARE(describe(manager.getSelfContentRecordLayoutElement()),
             QStringLiteral("|0|1|1|录制者 Rec|1|1|0,0,1,1"));
    QCOMPARE(describe(manager.getLocalPreviewRecordLayoutElementWhenOnhold()),
             QStringLiteral("|0|1|0|录制者 Rec|0|1|0,0,1,1"));
    // The inner parentheses keep the commas of the braced list from being read as separate macro
    // arguments. Comparing the full list also fixes the order and shows that each call logs one
    // line.
    QCOMPARE(_logLines(),
             (QStringList{
                 QStringLiteral("UI [updateLocalRecordLayout] self content, geometry = { left: 0.000000, "
                                "top: 0.000000, width: 1.000000, height: 1.000000 }"),
                 QStringLiteral("UI [updateLocalRecordLayout] local preview, geometry = { left: 0.000000, "
                                "top: 0.000000, width: 1.000000, height: 1.000000 }")}));
}

void TestRecordManager::convertToZkArrayCopiesDeeply()
{
    RecordManager manager;
    QCOMPARE(manager.convertToZkArray({}).size(), 0);

    // On the heap, so that the source can be destroyed halfway through the test.
    auto elements = std::make_unique<QVector<ZkLocalRecordLayoutElement>>();
    ZkLocalRecordLayoutElement first;
    first.sourceId = ZkString("301@t");
    first.channelId = 3;
    first.localVideoSource = true;
    first.content = false;
    first.displayName = ZkString("Alice 陈");
    first.videoReceived = true;
    first.audioMute = false;
    first.left = 0.25f;
    first.top = 0.5f;
    first.width = 0.25f;
    first.height = 0.5f;
    *elements << first << ZkLocalRecordLayoutElement();

    const ZkArray<ZkLocalRecordLayoutElement> array = manager.convertToZkArray(*elements);
    QCOMPARE(array.size(), 2);
    // Different addresses mean the array has its own text buffers instead of sharing those of the
    // source.
    QVERIFY(array[0].sourceId.data != elements->at(0).sourceId.data);
    QVERIFY(array[0].displayName.data != elements->at(0).displayName.data);
    const QString expected = describe(first);
    // With the source gone, the array must still read the same; a shallow copy would now refer to
    // released text.
    elements.reset();
    QCOMPARE(describe(array[0]), expected);
    QCOMPARE(describe(array[1]), EmptyElement);
}

void TestRecordManager::defaultFolderIsStoredAtTheFirstSet()
{
    RecordManager manager;
    const QString defaultFolder = ZkConfig::recordDirectory();
    // init() has removed the stored folder, so the getter falls back to the configured default.
    QCOMPARE(manager.getRecordingsFilePath(), defaultFolder);

    // What the home page does when it loads.
    manager.setRecordingsFilePath(manager.getRecordingsFilePath());
    // Setting the value that already applied as the default still writes it to the store and
    // creates the folder.
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::localRecordingFilePath()), defaultFolder);
    QVERIFY(QDir(defaultFolder).exists());
    QCOMPARE(m_sdk.directories,
             QList<QByteArray>{QTextCodec::codecForName("GBK")->fromUnicode(defaultFolder)});
    QCOMPARE(m_sdk.reserved, QList<QByteArray>{QByteArray()});
}

void TestRecordManager::otherFolderIsNeverCreated()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Both levels are missing, so creating even just the parent would be noticed.
    const QString folder = root.filePath(QStringLiteral("会议录像/新建"));
    RecordManager manager;

    manager.setRecordingsFilePath(folder);
    QVERIFY(!QDir(folder).exists());
    QVERIFY(!QDir(root.filePath(QStringLiteral("会议录像"))).exists());
    // A folder that does not exist is still stored and handed to the SDK.
    QCOMPARE(manager.getRecordingsFilePath(), folder);
    QCOMPARE(m_sdk.directories, QList<QByteArray>{QTextCodec::codecForName("GBK")->fromUnicode(folder)});
    // Guards the comparison above: the Chinese characters have different bytes in GBK and UTF-8,
    // so the two results cannot be confused.
    QVERIFY(m_sdk.directories.at(0) != folder.toUtf8());
    QVERIFY(_logLines().filter(QStringLiteral("_makeDefaultSaveDirIfNeeded")).isEmpty());
}

// The moc include that follows holds the meta-object code of the Q_OBJECT class declared in this
// source file, so it has to come after the class.
ZK_TEST_MAIN(TestRecordManager)
#include "tst_recordmanager.moc"
