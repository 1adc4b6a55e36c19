/*
 * Drives a ShareMediaPack through its public calls and checks both the answers it returns and the
 * exact sequence of signals it emits. Signals are turned into short text lines by a recorder, so
 * one list comparison covers kind, arguments and order. The cases fill a pack, pick a mode and a
 * current file, and then attach the recorder, so that set-up signals stay out of the comparison.
 * Play modes are passed as plain integers in the data rows and cast to the QMediaPlaylist enum.
 * The paths are mere strings; no media file is opened or needed.
 */
#include "share/ShareMediaPack.h"

#include <QtTest>

namespace {
// Every signal of a pack, in the order it came.
class PackRecorder
{
public:
    // The lambdas capture this and the connections have no context object, so they last as long as
    // the pack. The pack must therefore emit nothing once its recorder is gone.
    explicit PackRecorder(ShareMediaPack& pack)
    {
        QObject::connect(&pack, &ShareMediaPack::mediaAdded, [this](int index, const QString& name) {
            events << QStringLiteral("added %1 %2").arg(index).arg(name);
        });
        QObject::connect(&pack, &ShareMediaPack::mediaChange,
                         [this](const QString& media) { events << QStringLiteral("change %1").arg(media); });
        // Both flags are written as 1 or 0, next before previous: "list 1 0" means there is a next
        // file but no previous one.
        QObject::connect(&pack, &ShareMediaPack::mediaListChange, [this](bool next, bool previous) {
            events << QStringLiteral("list %1 %2").arg(int(next)).arg(int(previous));
        });
    }
    QStringList events;
};

// The order matters: data rows refer to these files by index, so 0 is a.mp4 and 2 is the last,
// c.mkv.
const QStringList kFiles{"/m/a.mp4", "/m/b.mp3", "/m/c.mkv"};
} // namespace

class TestMediaPlayList : public QObject
{
    Q_OBJECT

private slots:
    void freshPackHasNothing_data();
    void freshPackHasNothing();
    void addingEmitsInOrder();
    void addingToAFilledPackKeepsCurrent();
    void displayNameIsTheFileName_data();
    void displayNameIsTheFileName();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void singleLoopSetsTheSameFileAgain();
    void randomStaysInTheList();
    void deletingTheCurrentFile_data();
    void deletingTheCurrentFile();
    void deletingOutOfRange();
    void deletingTheOnlyFile();
    void equalPathsResolveToTheFirst();
    void clearEmitsOnlyTheListChange();
};

void TestMediaPlayList::freshPackHasNothing_data()
{
    QTest::addColumn<int>("mode");
    // These are the five PlaybackMode values: once, single loop, sequential, loop and random. An
    // empty pack must answer alike in all of them.
    for (int mode : {0, 1, 2, 3, 4})
        QTest::addRow("mode %d", mode) << mode;
}

void TestMediaPlayList::freshPackHasNothing()
{
    QFETCH(int, mode);
    ShareMediaPack pack;
    pack.setPlayMode(QMediaPlaylist::PlaybackMode(mode));
    QVERIFY(pack.getNext().isEmpty());
    QVERIFY(pack.getPrevious().isEmpty());
    QCOMPARE(pack.index(), -1);
}

void TestMediaPlayList::addingEmitsInOrder()
{
    ShareMediaPack pack;
    PackRecorder recorder(pack);
    pack.addMedias(kFiles);
    // The first file added to an empty pack becomes current, which gives the change and the first
    // "list 1 0". The second "list 1 0" closes the add itself, so the repetition is expected.
    QCOMPARE(recorder.events, QStringList({"added 0 a.mp4", "added 1 b.mp3", "added 2 c.mkv", "change /m/a.mp4",
                                           "list 1 0", "list 1 0"}));
    QCOMPARE(pack.index(), 0);

    recorder.events.clear();
    // An empty list must be silent: not even the closing list signal comes.
    pack.addMedias({});
    QVERIFY(recorder.events.isEmpty());
}

void TestMediaPlayList::addingToAFilledPackKeepsCurrent()
{
    ShareMediaPack pack;
    pack.addMedias(kFiles);
    pack.setMedia(kFiles.at(1));
    PackRecorder recorder(pack);
    pack.addMedias({"/m/d.wav", "/m/e.avi"});
    // Indices go on from the three files already there, and no change is emitted because b.mp3
    // stays current. It has neighbours on both sides, hence "list 1 1".
    QCOMPARE(recorder.events, QStringList({"added 3 d.wav", "added 4 e.avi", "list 1 1"}));
    QCOMPARE(pack.currentMedia(), kFiles.at(1));
    QCOMPARE(pack.mediaCount(), 5);
}

void TestMediaPlayList::displayNameIsTheFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The path is read as a URL: escapes decoded, a number sign starts the fragment.
    QTest::newRow("escape decoded") << "/m/a%20b.mp3" << "a b.mp3";
    // The extension goes too, since everything from the number sign on belongs to the fragment.
    QTest::newRow("number sign cuts") << "/m/take#2.mp4" << "take";
    QTest::newRow("markup kept") << "/m/<b>x<i>.mp4" << "<b>x<i>.mp4";
    // A question mark starts the URL's query, so the name ends before it.
    QTest::newRow("question mark cuts") << "/m/what?.wav" << "what";
    QTest::newRow("empty") << "" << "";
}

void TestMediaPlayList::displayNameIsTheFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(ShareMediaPack::displayName(path), name);
    // For the empty path just the static function is checked; nothing is added to a pack.
    if (path.isEmpty())
        return;
    ShareMediaPack pack;
    PackRecorder recorder(pack);
    pack.addMedias({path});
    QCOMPARE(recorder.events.first(), QStringLiteral("added 0 %1").arg(name));
}

void TestMediaPlayList::nextAndPrevious_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current"); // -1: none
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::newRow("sequential first") << 2 << 0 << "/m/b.mp3" << "";
    QTest::newRow("sequential last") << 2 << 2 << "" << "/m/b.mp3";
    QTest::newRow("sequential none") << 2 << -1 << "" << "";
    QTest::newRow("once acts as sequential") << 0 << 2 << "" << "/m/b.mp3";
    QTest::newRow("loop last wraps") << 3 << 2 << "/m/a.mp4" << "/m/b.mp3";
    QTest::newRow("loop first wraps back") << 3 << 0 << "/m/b.mp3" << "/m/c.mkv";
    // With no current file, loop mode offers the first file as next but still has no previous one.
    // Sequential mode offers neither.
    QTest::newRow("loop none starts at first") << 3 << -1 << "/m/a.mp4" << "";
    QTest::newRow("single loop") << 1 << 1 << "/m/b.mp3" << "/m/b.mp3";
    QTest::newRow("single loop none") << 1 << -1 << "" << "";
}

void TestMediaPlayList::nextAndPrevious()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(QString, next);
    QFETCH(QString, previous);
    ShareMediaPack pack;
    pack.addMedias(kFiles);
    pack.setPlayMode(QMediaPlaylist::PlaybackMode(mode));
    // Adding has already made the first file current, so the rows with -1 have to unset it with an
    // empty path.
    pack.setMedia(current < 0 ? QString() : kFiles.at(current));
    QCOMPARE(pack.getNext(), next);
    QCOMPARE(pack.getPrevious(), previous);

    PackRecorder recorder(pack);
    pack.next();
    // Without a next file, next() must be silent rather than emit a change to an empty path.
    if (next.isEmpty())
        QVERIFY(recorder.events.isEmpty());
    else
        QCOMPARE(pack.currentMedia(), next);
}

void TestMediaPlayList::singleLoopSetsTheSameFileAgain()
{
    ShareMediaPack pack;
    pack.addMedias(kFiles);
    pack.setPlayMode(QMediaPlaylist::CurrentItemInLoop);
    PackRecorder recorder(pack);
    pack.next();
    // The current file is already a.mp4, yet the change is emitted again, so listeners must not
    // drop a change that names the file they have. In this mode both flags are 1 even at the first
    // entry.
    QCOMPARE(recorder.events, QStringList({"change /m/a.mp4", "list 1 1"}));
}

void TestMediaPlayList::randomStaysInTheList()
{
    ShareMediaPack pack;
    pack.setPlayMode(QMediaPlaylist::Random);
    // With a single entry the random pick has one possible result, so it can be compared exactly.
    pack.addMedias({"/m/only.mp4"});
    QCOMPARE(pack.getNext(), QStringLiteral("/m/only.mp4"));
    QCOMPARE(pack.getPrevious(), QStringLiteral("/m/only.mp4"));
    pack.addMedias({"/m/two.mp4", "/m/three.mp4"});
    for (int i = 0; i < 50; ++i) {
        pack.next();
        // The pick differs from run to run, so many rounds check that the current file is still
        // found in the list; -1 would mean it is not.
        QVERIFY(pack.index() >= 0);
    }
    pack.setMedia(QString());
    QVERIFY(pack.getPrevious().isEmpty());
    // Random mode needs no current file to pick a next one, whereas previous stays empty without
    // one.
    QVERIFY(!pack.getNext().isEmpty());
}

void TestMediaPlayList::deletingTheCurrentFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("after");
    // Deleting b.mp3 at index 1 moves c.mkv from index 2 to 1, and it becomes current.
    QTest::newRow("sequential middle: the next one") << 2 << 1 << "/m/c.mkv";
    QTest::newRow("sequential last: none") << 2 << 2 << "";
    QTest::newRow("loop last: the first") << 3 << 2 << "/m/a.mp4";
    QTest::newRow("loop middle: the next one") << 3 << 1 << "/m/c.mkv";
    // Single loop has no successor to offer: the current file becomes empty although two files
    // remain.
    QTest::newRow("single loop: none") << 1 << 0 << "";
}

void TestMediaPlayList::deletingTheCurrentFile()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(QString, after);
    ShareMediaPack pack;
    pack.addMedias(kFiles);
    pack.setPlayMode(QMediaPlaylist::PlaybackMode(mode));
    pack.setMedia(kFiles.at(current));
    PackRecorder recorder(pack);
    pack.deleteMedia(current);
    QCOMPARE(pack.mediaCount(), 2);
    QCOMPARE(pack.currentMedia(), after);
    // The change comes first and the list signal last. When nothing follows, the expected text is
    // "change " with its trailing space.
    QCOMPARE(recorder.events.first(), QStringLiteral("change %1").arg(after));
    QVERIFY(recorder.events.last().startsWith(QLatin1String("list")));
}

void TestMediaPlayList::deletingOutOfRange()
{
    ShareMediaPack pack;
    pack.addMedias({"/m/1.mp4", "/m/2.mp4", "/m/3.mp4", "/m/4.mp4", "/m/5.mp4"});
    PackRecorder recorder(pack);
    // Valid indices are 0 to 4, so 5 is just past the end and is ignored.
    pack.deleteMedia(5);
    QVERIFY(recorder.events.isEmpty());
    QCOMPARE(pack.mediaCount(), 5);
    // A negative index is not ignored: it removes the first entry, so /m/2.mp4 moves to index 0.
    pack.deleteMedia(-3);
    QCOMPARE(pack.mediaCount(), 4);
    QCOMPARE(pack.at(0), QStringLiteral("/m/2.mp4"));
}

void TestMediaPlayList::deletingTheOnlyFile()
{
    ShareMediaPack pack;
    pack.addMedias({"/m/only.mp4"});
    PackRecorder recorder(pack);
    pack.deleteMedia(0);
    QCOMPARE(recorder.events, QStringList({"change ", "list 0 0"}));
    QCOMPARE(pack.mediaCount(), 0);
    QCOMPARE(pack.index(), -1);
}

void TestMediaPlayList::equalPathsResolveToTheFirst()
{
    ShareMediaPack pack;
    pack.addMedias({"/m/same.mp4", "/m/same.mp4", "/m/other.mp4"});
    // Entries 0 and 1 hold the same path, and the index reported for it is that of the first.
    QCOMPARE(pack.index(), 0);
    PackRecorder recorder(pack);
    pack.deleteMedia(1);
    // Entry 1 is not the current index: the current file stays.
    QCOMPARE(recorder.events, QStringList({"list 1 0"}));
    QCOMPARE(pack.index(), 0);
}

void TestMediaPlayList::clearEmitsOnlyTheListChange()
{
    ShareMediaPack pack;
    pack.addMedias(kFiles);
    PackRecorder recorder(pack);
    pack.clear();
    // The current file becomes empty here without a change signal, so a listener has to take "list
    // 0 0" as the sign of it.
    QCOMPARE(recorder.events, QStringList({"list 0 0"}));
    QCOMPARE(pack.mediaCount(), 0);
    QVERIFY(pack.currentMedia().isEmpty());
}

// Runs with a QCoreApplication and no GUI, so the cases must not create widgets.
QTEST_GUILESS_MAIN(TestMediaPlayList)
#include "tst_mediaplaylist.moc"
