/*
 * Checks how the SDK's value types own their memory: the string, the array and the records built
 * from them. The copy tests make a value, copy it, change one side and read the other, so a shared
 * buffer shows as an equal pointer or a changed text. Tracked feeds static counters from its
 * constructors and destructor, which lets a test see what ZkArray builds and in what order it
 * destroys. The last test pins the text a recording layout gives as its description.
 */
#include "sdk/KorvSdkRecords.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <type_traits>

using namespace KorvSDK;

namespace {
// Counts live instances, to see what an array builds and destroys.
struct Tracked
{
    // Both constructors raise this and the destructor lowers it; assignment leaves it alone, since
    // it makes no new instance.
    static int alive;
    // Ids in the order the destructors ran. The list is static and outlives each array, so a test
    // must clear it before the part it measures.
    static QList<int> destroyed;
    int id = 0;
    ZkString text{""};

    Tracked() { ++alive; }
    Tracked(const Tracked& other) : id(other.id), text(other.text) { ++alive; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked()
    {
        --alive;
        destroyed << id;
    }
};
int Tracked::alive = 0;
QList<int> Tracked::destroyed;
} // namespace

class TestSdkValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void stringOwnsItsBuffer();
    void arrayCopiesAreDeep();
    void arrayEdgeCases_data();
    void arrayEdgeCases();
    void arrayDestroysLastToFirst();
    void recordsStartEmptyAndCopyDeeply();
    void recordingLayoutDescription();
};

void TestSdkValueTypes::stringOwnsItsBuffer()
{
    ZkString text("hello");
    const char* buffer = text.data;
    // Self-assignment must keep the very same buffer: an assignment that freed its own text before
    // copying would read released memory here.
    text = text;
    QCOMPARE(text.data, buffer);
    QCOMPARE(QByteArray(text.c_str()), QByteArray("hello"));

    ZkString copy(text);
    QVERIFY(copy.data != text.data);
    copy = ZkString("other");
    QCOMPARE(QByteArray(text.c_str()), QByteArray("hello"));
    QCOMPARE(copy.length, int64_t(5));

    // A default-built string has no buffer at all, so code that reads data directly must allow for
    // null.
    const ZkString unset;
    QCOMPARE(unset.data, nullptr);
    QCOMPARE(QByteArray(unset.c_str()), QByteArray());
    // Records own a one-byte empty text from the start.
    const ZkBaseResult result;
    QVERIFY(result.message.data);
    QCOMPARE(result.message.length, int64_t(0));
}

// An array is copied only by copyFrom, deeply; it has no copy constructor or
// copy assignment that could share its block.
static_assert(!std::is_copy_constructible<ZkArray<ZkString>>::value, "ZkArray has no copy constructor");
// Checked at compile time: adding either copy operation stops the build. Assigning from a
// temporary, as the tests below do, therefore goes through move assignment.
static_assert(!std::is_copy_assignable<ZkArray<ZkString>>::value, "ZkArray has no copy assignment");

void TestSdkValueTypes::arrayCopiesAreDeep()
{
    ZkArray<ZkString> texts(2);
    texts[0] = ZkString("a");
    texts[1] = ZkString("b");
    ZkArray<ZkString> copy;
    copy.copyFrom(texts);
    QVERIFY(copy.data != texts.data);
    QVERIFY(copy[1].data != texts[1].data);
    copy[1] = ZkString("changed");
    QCOMPARE(QByteArray(texts[1].c_str()), QByteArray("b"));

    // Starts with five elements, so copyFrom has to replace a longer array: the size must drop
    // from 5 to 2. Emptying texts before the reads proves that the copied strings don't lean on
    // the source.
    ZkArray<ZkString> assigned(5);
    assigned.copyFrom(texts);
    texts = ZkArray<ZkString>();
    QCOMPARE(assigned.size(), 2);
    QCOMPARE(QByteArray(assigned[0].c_str()), QByteArray("a"));
}

void TestSdkValueTypes::arrayEdgeCases_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0;
    QTest::newRow("negative count") << -3;
}

void TestSdkValueTypes::arrayEdgeCases()
{
    QFETCH(int, count);
    ZkArray<int> source;
    // Sets the count by hand on an array that was given no elements, which is how a count of -3
    // can arise at all.
    source.count = count;
    // Begins with a block of four, so a null data afterwards shows that copyFrom let the old block
    // go.
    ZkArray<int> target(4);
    target.copyFrom(source);
    // The count is the other array's; no block is made for it.
    QCOMPARE(target.data, nullptr);
    QCOMPARE(target.count, count);
    QVERIFY(target.isEmpty());
    QVERIFY(target.begin() == target.end());
    // Puts both counts back to zero before the arrays are destroyed at the end of the function.
    source.count = 0;
    target.count = 0;

    ZkArray<int> self(3);
    self[2] = 9;
    int* block = self.data;
    // Copying an array onto itself must leave block and contents alone; releasing the target first
    // would lose the 9.
    self.copyFrom(self);
    QCOMPARE(self.data, block);
    QCOMPARE(self[2], 9);
}

void TestSdkValueTypes::arrayDestroysLastToFirst()
{
    Tracked::destroyed.clear();
    {
        ZkArray<Tracked> array(3);
        QCOMPARE(Tracked::alive, 3);
        for (int i = 0; i < 3; ++i)
            array[i].id = i + 1;
        // Drops whatever was recorded while the array was built and filled, so that only the
        // destructions at the closing brace count: ids 1, 2, 3 must come out as 3, 2, 1.
        Tracked::destroyed.clear();
    }
    QCOMPARE(Tracked::alive, 0);
    QCOMPARE(Tracked::destroyed, QList<int>({3, 2, 1}));
}

void TestSdkValueTypes::recordsStartEmptyAndCopyDeeply()
{
    // These defaults are not zero (1, -1, true and 1), so clearing a record to zero bytes is no
    // substitute for constructing it.
    const ZkCallStateInfo state;
    QCOMPARE(state.callState, 1);
    QCOMPARE(state.value2, -1);
    const ZkLocalRecordLayoutElement element;
    QVERIFY(element.audioMute);
    const ZkClientConfigResult config;
    QCOMPARE(config.value2, 1);

    ZkRosterInfo roster;
    roster.elements = ZkArray<ZkRosterElement>(1);
    roster.elements[0].text1 = ZkString("x");
    // ZkArray has no copy constructor, so the record has to supply a copy of its own that
    // duplicates the elements.
    ZkRosterInfo copy = roster;
    copy.elements[0].text1 = ZkString("y");
    QCOMPARE(QByteArray(roster.elements[0].text1.c_str()), QByteArray("x"));
    copy = copy;
    QCOMPARE(QByteArray(copy.elements[0].text1.c_str()), QByteArray("y"));

    ZkConfInfo info;
    info.sessions.push_back(ZkSessionInfo{1, 2, {}, 3});
    const ZkConfInfo infoCopy = info;
    QCOMPARE(infoCopy.sessions.size(), size_t(1));
    QCOMPARE(infoCopy.sessions[0].value3, 3);
}

void TestSdkValueTypes::recordingLayoutDescription()
{
    ZkLocalRecordLayout layout;
    layout.canvasAspectWidth = 16;
    layout.canvasAspectHeight = 9;
    QCOMPARE(QByteArray::fromStdString(layout.description()),
             QByteArray("{\"canvasAspectWidth\": 16, \"canvasAspectHeight\": 9, \"elementsLength\": 0, "
                        "\"elements\": []}"));

    layout.elements = ZkArray<ZkLocalRecordLayoutElement>(2);
    layout.elements[0].displayName = ZkString("Ann");
    layout.elements[0].sourceId = ZkString("s1");
    layout.elements[0].channelId = 3;
    layout.elements[0].localVideoSource = true;
    layout.elements[0].width = 0.5f;
    layout.elements[1].videoReceived = true;
    layout.elements[1].left = 1.0f / 3;
    const QByteArray text = QByteArray::fromStdString(layout.description());
    // Pins details that are easy to lose: isVideoReceived and isAudioMute print as words but
    // bLocalVideoSource and bContent as 1 or 0, and elements are joined by a comma without a
    // space. The true for isAudioMute is the default, as the test never sets it.
    QVERIFY2(
        text.contains("\"elementsLength\": 2, \"elements\": [{\"displayName\": \"Ann\", \"isVideoReceived\": "
                      "false, \"isAudioMute\": true, \"left\": 0, \"top\": 0, \"width\": 0.5, \"height\": 0, "
                      "\"sourceInfo\": {\"sourceId\": \"s1\", \"channelId\": 3, \"bLocalVideoSource\": 1, "
                      "\"bContent\": 0}},{\"displayName\": \"\""),
        text.constData());
    // One third prints with six digits, while 0.5 and 0 above carry no trailing zeros.
    QVERIFY2(text.contains("\"left\": 0.333333,"), text.constData());
    QVERIFY(text.endsWith("}}]}"));
}

ZK_TEST_MAIN(TestSdkValueTypes)
#include "tst_sdkvaluetypes.moc"
