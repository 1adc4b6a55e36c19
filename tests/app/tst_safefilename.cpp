/*
 * Checks how ZkSafeFileName turns arbitrary text into names that can be written to disk. The
 * table-driven tests cover cleaning of single components and of received file names, where the
 * extension has to survive shortening. The others cover cutting by UTF-8 bytes and the search for
 * a name not yet taken, using real files in temporary folders. Those files matter: the search
 * depends on what is already in the folder, so a test creates a name before it expects the next
 * number.
 */
#include "app/ZkSafeFileName.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Names other people chose made into file and folder names: cleaned, kept
// inside their folder, within the file system's 255 bytes, and free.
class TestSafeFileName : public QObject
{
    Q_OBJECT

private slots:
    void components_data();
    void components();
    void receivedNames_data();
    void receivedNames();
    void cutsNeverSplitACharacter();
    void longNamesAreWrittenToDisk();
    void uniquePngTakesTheFirstFreeNumber_data();
    void uniquePngTakesTheFirstFreeNumber();
    void uniquePathKeepsTheExtension();
};

namespace {
const QString kCjk100 = QString(100, QChar(0x4F1A));

// The file system limit counts encoded bytes, while QString::size() counts UTF-16 units: kCjk100
// has size 100 but takes 300 bytes.
int bytes(const QString& text)
{
    return text.toUtf8().size();
}

// A failed QVERIFY2 here records the failure but returns only from this helper, so the calling
// test carries on.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}
} // namespace

void TestSafeFileName::components_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Frank Wu"
                           << "Frank Wu";
    // Each separator becomes an underscore and the leading dots go, so no path step is left:
    // \"../Frank/Wu\\x\" turns into \".._Frank_Wu_x\" and then \"_Frank_Wu_x\".
    QTest::newRow("separators") << "../Frank/Wu\\x"
                                << "_Frank_Wu_x";
    QTest::newRow("leading dots") << "..hidden"
                                  << "hidden";
    QTest::newRow("only dots") << "..."
                               << "_";
    QTest::newRow("empty") << ""
                           << "_";
    // Control characters are dropped, not replaced. The literal is split because \"\\x07d\" would
    // be read as one longer hex escape.
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\x07"
                                                          "d\x7f")
                                        << "abcd";
    // The explicit length of 8 carries the text past the NUL; without it fromUtf16 would stop
    // after \"cut\".
    QTest::newRow("NUL") << QString::fromUtf16(u"cut\0here", 8) << "cuthere";
    // U+202E makes the text after it display from right to left, so this executable would be shown
    // as \"Bobexe.png\".
    QTest::newRow("bidirectional override") << QStringLiteral("Bob\u202Egnp.exe") << "Bobgnp.exe";
    QTest::newRow("isolates and marks") << QStringLiteral("\u2066a\u2069\u200Eb\u200F\u061Cc\u202A") << "abc";
    // The ends have to be trimmed after the invisible characters are removed: trimming first would
    // stop at U+202E and leave \" .x\".
    QTest::newRow("blanks and dots after cleaning") << QStringLiteral("\u202E .x ") << "x";
}

void TestSafeFileName::components()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(ZkSafeFileName::component(name), expected);
}

void TestSafeFileName::receivedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quoted") << "\"report.pdf\""
                            << "report.pdf";
    // A quote is removed at either end even when its partner is missing.
    QTest::newRow("quote a NUL cut leaves") << "\"report.pdf"
                                            << "report.pdf";
    QTest::newRow("closing quote alone") << "report.pdf\""
                                         << "report.pdf";
    QTest::newRow("bidirectional") << QStringLiteral("Bob\u202Egnp.exe") << "Bobgnp.exe";
    QTest::newRow("dot file") << ".bashrc"
                              << "bashrc";
    // The extension's 4 bytes are set aside first: 255 - 4 leaves 251, which holds 83 characters
    // of 3 bytes, 253 bytes in all.
    QTest::newRow("long CJK keeps its extension") << QString(300, QChar(0x6587)) + QStringLiteral(".pdf")
                                                  << QString(83, QChar(0x6587)) + QStringLiteral(".pdf");
    // Only the last extension is kept, so \".tar\" is lost with the cut part of the stem: 252 + 3
    // = 255 bytes.
    QTest::newRow("long ASCII keeps its extension")
        << QString(300, QLatin1Char('a')) + QStringLiteral(".tar.gz")
        << QString(252, QLatin1Char('a')) + QStringLiteral(".gz");
    // An "extension" as long as a name is cut like the rest of it.
    QTest::newRow("long extension") << QStringLiteral("a.") + QString(300, QLatin1Char('b'))
                                    << QStringLiteral("a.") + QString(253, QLatin1Char('b'));
}

void TestSafeFileName::receivedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString cleaned = ZkSafeFileName::fileName(name);
    QCOMPARE(cleaned, expected);
    QVERIFY(bytes(cleaned) <= ZkSafeFileName::kMaxBytes);
}

void TestSafeFileName::cutsNeverSplitACharacter()
{
    // Three bytes a character, four for one outside the basic plane.
    QCOMPARE(ZkSafeFileName::cutToBytes(QStringLiteral("会议"), 5), QStringLiteral("会"));
    // The emoji takes two UTF-16 units but 4 bytes in UTF-8. After the \"a\" a limit of 4 leaves 3
    // bytes, so both units must go; a limit of 5 fits it whole.
    QCOMPARE(ZkSafeFileName::cutToBytes(QStringLiteral("a\U0001F600b"), 4), QStringLiteral("a"));
    QCOMPARE(ZkSafeFileName::cutToBytes(QStringLiteral("a\U0001F600b"), 5), QStringLiteral("a\U0001F600"));
    const QString folder = ZkSafeFileName::withSuffix(kCjk100, QStringLiteral("_标注图片_20260101120000"));
    // 28 bytes of suffix leave room for 75 of the 100 characters.
    QCOMPARE(folder, QString(75, QChar(0x4F1A)));
}

void TestSafeFileName::longNamesAreWrittenToDisk()
{
    // A 100-character CJK meeting name made a 328-byte folder and a 304-byte
    // picture name that no file system takes.
    QTemporaryDir dir;
    const QString suffix = QStringLiteral("_标注图片_20260101120000");
    // withSuffix returns the shortened name without the suffix, so the caller appends it: 75
    // characters make 225 bytes, and 28 more give 253.
    const QString folderName = ZkSafeFileName::withSuffix(kCjk100, suffix) + suffix;
    QVERIFY(QDir(dir.path()).mkdir(folderName));
    const QString folder = QDir(dir.path()).filePath(folderName);
    for (int i = 0; i < 3; ++i) {
        const QString path = ZkSafeFileName::uniquePng(folder, kCjk100, QStringLiteral("_20260101120000"));
        const QString name = QFileInfo(path).fileName();
        // The name, time stamp, any number and \".png\" have to share the 255 bytes.
        QVERIFY(bytes(name) <= ZkSafeFileName::kMaxBytes);
        // The name gives way; the time stamp stays whole.
        QVERIFY2(name.contains(QStringLiteral("会_20260101120000")), qPrintable(name));
        // Creating the file makes its name taken, so the next pass has to find another; the final
        // count of 3 shows that no path came back twice.
        touch(path);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
}

void TestSafeFileName::uniquePngTakesTheFirstFreeNumber_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList() << "Frank Wu.png";
    QTest::newRow("taken once") << QStringList{"Frank Wu.png"} << "Frank Wu(1).png";
    QTest::newRow("taken thrice") << QStringList{"Frank Wu.png", "Frank Wu(1).png", "Frank Wu(2).png"}
                                  << "Frank Wu(3).png";
    // The lowest free number wins, not the one after the highest in use.
    QTest::newRow("gap") << QStringList{"Frank Wu.png", "Frank Wu(2).png"} << "Frank Wu(1).png";
    // Another extension does not take the name.
    QTest::newRow("other extension") << QStringList{"Frank Wu.jpg"} << "Frank Wu.png";
}

void TestSafeFileName::uniquePngTakesTheFirstFreeNumber()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    for (const QString& name : present)
        touch(dir.filePath(name));
    QCOMPARE(ZkSafeFileName::uniquePng(dir.path(), QStringLiteral("Frank Wu")), dir.filePath(expected));
    // Hostile names stay in the folder too.
    QCOMPARE(QFileInfo(ZkSafeFileName::uniquePng(dir.path(), QStringLiteral("../../x"))).absolutePath(),
             QDir(dir.path()).absolutePath());
}

void TestSafeFileName::uniquePathKeepsTheExtension()
{
    // Only the last dot starts the extension, so the number goes before \".txt\" and the dots in
    // \"v1.2.notes\" stay. A name without a dot gets its number at the end.
    QTemporaryDir dir;
    QCOMPARE(ZkSafeFileName::uniquePath(dir.path(), QStringLiteral("v1.2.notes.txt")),
             dir.filePath("v1.2.notes.txt"));
    touch(dir.filePath("v1.2.notes.txt"));
    QCOMPARE(ZkSafeFileName::uniquePath(dir.path(), QStringLiteral("v1.2.notes.txt")),
             dir.filePath("v1.2.notes(1).txt"));
    touch(dir.filePath("README"));
    QCOMPARE(ZkSafeFileName::uniquePath(dir.path(), QStringLiteral("README")), dir.filePath("README(1)"));
    // A name at the limit still gets its number within it.
    const QString longest = QString(251, QLatin1Char('a')) + QStringLiteral(".txt");
    touch(dir.filePath(longest));
    // The stem gives up the 3 bytes that \"(1)\" needs: 251 - 3 = 248, and 248 + 3 + 4 is 255
    // again.
    const QString next = ZkSafeFileName::uniquePath(dir.path(), longest);
    QCOMPARE(QFileInfo(next).fileName(), QString(248, QLatin1Char('a')) + QStringLiteral("(1).txt"));
    // Writing the file shows that the file system really accepts a name of the full 255 bytes.
    touch(next);
    QVERIFY(QFile::exists(next));
}

ZK_TEST_MAIN(TestSafeFileName)
#include "tst_safefilename.moc"
