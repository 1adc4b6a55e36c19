/*
 * Runs Qt Test checks on the ZkTools helpers for validating and wrapping text, deleting and
 * finding files, and shrinking images. The rule tests are table-driven: a _data slot fills rows
 * that pair an input with the expected answer, and the slot of the same name runs once per row.
 * The wrapping tests derive their widths from the font metrics they pass in, so no pixel width is
 * tied to one font. File and image tests each work in their own QTemporaryDir, which is removed
 * when the slot returns, so the tests don't depend on each other's order.
 */
#include "app/ZkTools.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Rule = bool (*)(const QString&);

// exactMatch needs the whole text to fit, so blanks around a number pass only if the pattern
// itself allows for them.
bool matchesMeetingNumber(const QString& text)
{
    return QRegExp(ZkTools::meetingNumberRegPattern()).exactMatch(text);
}

// A function with the exact Rule signature, because a function pointer applies neither default
// arguments nor argument conversions.
bool isBase64(const QString& text)
{
    return ZkTools::isBase64(text);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open stops the expression before write. WriteOnly empties an existing file, and the
    // QFile destructor closes the file, so the content can be read back by path after the return.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture of noise, which JPEG cannot shrink much at full quality.
QImage noisyImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels, and so comparable file sizes, on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 keeps one 32-bit value per pixel, which is why a scan line can be written
        // as QRgb. The OR with 0xFF000000 sets the top byte to the opaque value this format
        // expects.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// The wrapped lines without the blank that starts every line after a break.
QStringList wrappedLines(const QString& wrapped)
{
    QStringList lines = wrapped.split(QLatin1Char('\n'));
    // Starts at 1 because no break precedes the first line. One blank at most is dropped, so
    // further blanks stay visible as part of the text: "ab\n cd" gives "ab" and "cd".
    for (int i = 1; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char(' ')))
            lines[i].remove(0, 1);
    }
    return lines;
}
} // namespace

// Lets a Rule travel through QVariant, which test data columns and QFETCH rely on. It has to stand
// at global scope, ahead of the first addColumn<Rule>.
Q_DECLARE_METATYPE(Rule)

class TestTextTools : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test links a slot to its _data slot by name alone, so the two must be renamed together.
    void validationRules_data();
    void validationRules();
    void serverAddressRules_data();
    void serverAddressRules();
    void fullSpace_data();
    void fullSpace();
    void supportCharacters_data();
    void supportCharacters();

    void textThatFitsIsLeftAlone();
    void longChineseTextBreaksBetweenCharacters();
    void explicitLineBreaksKeepEveryCharacterInOrder();
    void labelIsSizedToItsWrappedLines();

    void deleteFileOrFolder();
    void deletingALinkKeepsWhatItPointsTo();
    void searchListsMatchingFilesByName();

    void smallImageNeedsNoCopy();
    void largeImageIsShrunkBesideTheOriginal();
    void copyPathTakesTheSuffixFromTheFileNameOnly();
};

void TestTextTools::validationRules_data()
{
    // The column names and types must agree with the QFETCH lines in validationRules(), which are
    // matched at run time and not by the compiler.
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // For +86 the length is exact: eleven digits pass, while ten and twelve fail. Both the plus
    // and the hyphen after the country code are required.
    const Rule phone = &ZkTools::isValidPhone;
    QTest::newRow("phone +86 eleven digits") << phone << "+86-13800138000" << true;
    QTest::newRow("phone +86 ten digits") << phone << "+86-1380013800" << false;
    QTest::newRow("phone +86 twelve digits") << phone << "+86-138001380001" << false;
    QTest::newRow("phone +852 eight digits") << phone << "+852-91234567" << true;
    QTest::newRow("phone without plus") << phone << "852-91234567" << false;
    QTest::newRow("phone without hyphen") << phone << "+85291234567" << false;
    QTest::newRow("phone five-digit country code") << phone << "+12345-1234" << false;

    const Rule email = &ZkTools::isValidEmail;
    QTest::newRow("email plain") << email << "li.ming+work@example.com.cn" << true;
    QTest::newRow("email no dot after at") << email << "li@example" << false;
    QTest::newRow("email starts with dot") << email << ".li@example.com" << false;
    QTest::newRow("email starts with plus") << email << "+li@example.com" << false;
    QTest::newRow("email empty label") << email << "li@example..com" << false;

    // The accepted length runs from 8 to 64, and the rows sit on both sides of each end: "Ab1"
    // plus 61 letters makes 64, plus 62 makes 65. The other refused rows have a legal length, so
    // only the missing upper case letter, the blank or the accented letter can be the cause.
    const Rule password = &ZkTools::isValidPassword;
    QTest::newRow("password no upper case") << password << "abcdef12" << false;
    QTest::newRow("password upper lower digit") << password << "Abcdefg1" << true;
    QTest::newRow("password with double quote") << password << "Abc\"efg1" << true;
    QTest::newRow("password seven chars") << password << "Abcdef1" << false;
    QTest::newRow("password 64 chars") << password << "Ab1" + QString(61, QLatin1Char('x')) << true;
    QTest::newRow("password 65 chars") << password << "Ab1" + QString(62, QLatin1Char('x')) << false;
    QTest::newRow("password with blank") << password << "Abc defg1" << false;
    QTest::newRow("password non-ASCII letter") << password << "Abcdéfg1" << false;

    // The blank counts towards the minimum of eight: "abc de#f" has seven other characters and
    // passes, while "abcde#f" has seven in total and fails. Symbols without a letter are not
    // enough.
    const Rule enhanced = &ZkTools::isEnhancePassword;
    QTest::newRow("enhanced letters and #") << enhanced << "abcdefg#" << true;
    QTest::newRow("enhanced letters and digits only") << enhanced << "abcd1234" << false;
    QTest::newRow("enhanced blank counts for length") << enhanced << "abc de#f" << true;
    QTest::newRow("enhanced too short") << enhanced << "abcde#f" << false;
    QTest::newRow("enhanced punctuation only") << enhanced << "########" << false;

    const Rule base64 = &isBase64;
    QTest::newRow("base64 four chars") << base64 << "QUJD" << true;
    QTest::newRow("base64 one pad") << base64 << "QUI=" << true;
    QTest::newRow("base64 two pads") << base64 << "QQ==" << true;
    // Eight characters is a multiple of four, so this row can only be refused for the position of
    // the padding.
    QTest::newRow("base64 pad inside") << base64 << "QQ==QUJD" << false;
    QTest::newRow("base64 length not multiple of four") << base64 << "QUJDR" << false;
    // Length zero is a multiple of four too, yet empty text must not count as base64.
    QTest::newRow("base64 empty") << base64 << "" << false;

    const Rule meetingNumber = &matchesMeetingNumber;
    QTest::newRow("meeting number with blanks around") << meetingNumber << "  9001*2#@a.b " << true;
    QTest::newRow("meeting number with inner blank") << meetingNumber << "9001 2" << false;
    QTest::newRow("meeting number with hyphen") << meetingNumber << "9001-2" << false;
}

void TestTextTools::validationRules()
{
    QFETCH(Rule, rule);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Calls whichever function the row carries, so a new rule needs rows but no new test body.
    QCOMPARE(rule(text), accepted);
}

void TestTextTools::serverAddressRules_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // An IPv6 address is accepted only in brackets, and a port, scheme or path is refused because
    // the value must be the host alone. Text made of numbers and dots has to be a full IPv4
    // address: "192.168.10" may not pass as a host name with three labels.
    const Rule host = &ZkTools::isValidServerHost;
    QTest::newRow("host name") << host << "meet.example.com" << true;
    QTest::newRow("single label") << host << "intranet-gw" << true;
    QTest::newRow("IPv4") << host << "192.168.10.3" << true;
    QTest::newRow("bracketed IPv6") << host << "[2001:db8::5]" << true;
    QTest::newRow("bare IPv6") << host << "2001:db8::5" << false;
    QTest::newRow("IPv4 octet over 255") << host << "192.168.10.256" << false;
    QTest::newRow("three octets") << host << "192.168.10" << false;
    QTest::newRow("empty") << host << "" << false;
    QTest::newRow("with port") << host << "meet.example.com:7443" << false;
    QTest::newRow("with blank") << host << "meet example.com" << false;
    QTest::newRow("with scheme") << host << "https://meet.example.com" << false;
    QTest::newRow("label starts with hyphen") << host << "-meet.example.com" << false;
    QTest::newRow("empty label") << host << "meet..example.com" << false;
    // DNS allows at most 63 characters in a label, so 64 is the first length to refuse.
    QTest::newRow("label of 64 chars") << host << QString(64, QLatin1Char('a')) + ".com" << false;
    QTest::newRow("with path") << host << "meet.example.com/api" << false;
    QTest::newRow("IPv6 zone id") << host << "[fe80::1%25eth0]" << false;
    // The text starts with [ and ends with ], so looking at its two ends alone would accept it. In
    // a URL the part before @ is user information, which would make evil.example the host.
    QTest::newRow("IPv6 zone id hiding a host") << host << "[::1%25x]@evil.example/]" << false;
    QTest::newRow("IPv4 with octal octets") << host << "010.010.010.010" << false;
    QTest::newRow("IPv4 with zero octet") << host << "10.0.0.1" << true;

    // The range is 1 to 65535 with both neighbours refused. Only bare digits count: "+80" and "
    // 80" fail although the number in them is in range.
    const Rule port = &ZkTools::isValidServerPort;
    QTest::newRow("port 1") << port << "1" << true;
    QTest::newRow("port 65535") << port << "65535" << true;
    QTest::newRow("port 0") << port << "0" << false;
    QTest::newRow("port 65536") << port << "65536" << false;
    QTest::newRow("port negative") << port << "-1" << false;
    QTest::newRow("port with plus") << port << "+80" << false;
    QTest::newRow("port with blank") << port << " 80" << false;
    QTest::newRow("port not a number") << port << "https" << false;
    QTest::newRow("port empty") << port << "" << false;
}

void TestTextTools::serverAddressRules()
{
    // QFETCH reads the row of the test now running, so this body works for any table with the
    // columns rule, text and accepted.
    validationRules();
}

void TestTextTools::fullSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("tabs and blanks") << " \t \t " << true;
    // Blank covers Unicode white space such as the ideographic space U+3000 and line breaks, not
    // just the ASCII blank and tab.
    QTest::newRow("ideographic space and line feed") << QString::fromUtf8("\u3000\n") << true;
    QTest::newRow("text between blanks") << "  a  " << false;
}

void TestTextTools::fullSpace()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(ZkTools::isFullSpace(text), blank);
}

void TestTextTools::supportCharacters_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    // The list holds character classes separated by semicolons. The doubled backslash passes the
    // escape on as text, for ZkTools to interpret. The semicolon at the end must not act as an
    // empty list, which would allow everything: the Latin name is still refused.
    const QString cjkOnly = QStringLiteral("\\u4e00-\\u9FA5;");
    QTest::newRow("empty list allows anything") << "" << "任何 name!" << true;
    QTest::newRow("CJK list, CJK name") << cjkOnly << "李明" << true;
    QTest::newRow("CJK list, Latin name") << cjkOnly << "Li Ming" << false;
    QTest::newRow("CJK list, mixed name") << cjkOnly << "李Ming" << false;
    QTest::newRow("CJK list, empty name") << cjkOnly << "" << true;
    QTest::newRow("two classes") << "a-z;0-9" << "abc123" << true;
    QTest::newRow("two classes, upper case") << "a-z;0-9" << "Abc" << false;
    // Two escapes with no separator form one class holding A and B.
    QTest::newRow("adjacent escapes") << "\\u0041\\u0042" << "ABBA" << true;
}

void TestTextTools::supportCharacters()
{
    QFETCH(QString, allowed);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(ZkTools::isSupportCharacters(name, allowed), accepted);
}

void TestTextTools::textThatFitsIsLeftAlone()
{
    // The braces matter: with QFont() the line would declare a function instead of a variable.
    const QFontMetrics metrics(QFont{});
    QString text = QStringLiteral("short<br/>text");
    const QString original = text;
    // The limit equals the width of the text, so an exact fit still counts as one line. In that
    // case even the <br/> stays unconverted.
    QCOMPARE(ZkTools::textWrapContent(text, metrics, ZkTools::horizontalAdvance(metrics, text)), 1);
    QCOMPARE(text, original);
}

void TestTextTools::longChineseTextBreaksBetweenCharacters()
{
    const QFontMetrics metrics(QFont{});
    const QString sentence = QStringLiteral("这是一段很长的中文句子需要在字与字之间换行显示出来");
    // Room for the first six of 25 characters, so several lines are needed in whatever font is
    // present.
    const int maxWidth = ZkTools::horizontalAdvance(metrics, sentence.left(6));

    QString text = sentence;
    const int lines = ZkTools::textWrapContent(text, metrics, maxWidth);

    QVERIFY2(lines > 1, qPrintable(text));
    // Equal counts for the bare break and for the break plus blank prove that each break is
    // followed by a blank.
    QCOMPARE(text.count(QLatin1Char('\n')), lines - 1);
    QCOMPARE(text.count(QStringLiteral("\n ")), lines - 1);
    QCOMPARE(wrappedLines(text).join(QString()), sentence);
    // Lines are measured without that leading blank, so the width limit holds for the text itself.
    for (const QString& line : wrappedLines(text))
        QVERIFY2(ZkTools::horizontalAdvance(metrics, line) <= maxWidth, qPrintable(line));
}

void TestTextTools::explicitLineBreaksKeepEveryCharacterInOrder()
{
    const QFontMetrics metrics(QFont{});
    const QString source = QStringLiteral("first line here<br/>second line that is longer than the width");
    QString text = source;
    const int lines =
        ZkTools::textWrapContent(text, metrics, ZkTools::horizontalAdvance(metrics, QStringLiteral("second line")));

    // The <br/> gives two lines, and the second part is wider than the limit, which makes at least
    // three.
    QVERIFY(lines >= 3);
    QVERIFY(!text.contains(QLatin1String("<br/>")));
    QString flattened = text;
    // Wrapping may add or swallow blanks at a break, so both sides are compared without them. What
    // remains must match character for character.
    flattened.remove(QStringLiteral("\n ")).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    QCOMPARE(flattened, QString(source).remove(QStringLiteral("<br/>")).remove(QLatin1Char(' ')));
}

void TestTextTools::labelIsSizedToItsWrappedLines()
{
    QLabel label;
    const QString sentence = QStringLiteral("会议号码已复制到剪贴板请粘贴给参会者使用");
    label.setText(sentence);
    label.resize(ZkTools::horizontalAdvance(QFontMetrics(label.font()), sentence.left(5)), 20);

    QString copy = sentence;
    // This overload puts the wrapped text both in its argument and in the return value, and leaves
    // the label unchanged.
    const QString wrapped = ZkTools::textWrapContent(&label, copy);
    QCOMPARE(wrapped, copy);
    QCOMPARE(label.text(), sentence);

    // This overload takes a line height, sets the wrapped text on the label and resizes it: four
    // lines of 18 give a height of 72.
    const int lines = ZkTools::textWrapContent(&label, 18);
    QVERIFY(lines > 1);
    QCOMPARE(label.height(), 18 * lines);
    QCOMPARE(label.text(), wrapped);
}

void TestTextTools::deleteFileOrFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("vbg"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/user/thumbs")));
    QVERIFY(writeFile(folder + QStringLiteral("/user/thumbs/a.png"), "png"));
    const QString file = dir.filePath(QStringLiteral("single.txt"));
    QVERIFY(writeFile(file, "x"));

    // Qt takes an empty QDir path as the current directory, so an empty argument has to be
    // refused. A missing path also reports false.
    QVERIFY(!ZkTools::deleteFileOrFolder(QString()));
    QVERIFY(!ZkTools::deleteFileOrFolder(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(ZkTools::deleteFileOrFolder(folder));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(ZkTools::deleteFileOrFolder(file));
    QVERIFY(!QFileInfo::exists(file));
}

void TestTextTools::deletingALinkKeepsWhatItPointsTo()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(target));
    QVERIFY(writeFile(target + QStringLiteral("/holiday.jpg"), "jpg"));
    const QString link = dir.filePath(QStringLiteral("vbg"));
    QVERIFY(QFile::link(target, link));

    QVERIFY(ZkTools::deleteFileOrFolder(link));
    // isSymLink looks at the link itself, whereas exists() would follow it to the target.
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/holiday.jpg")));
}

void TestTextTools::searchListsMatchingFilesByName()
{
    QTemporaryDir dir;
    for (const char* name : {"c.log", "a.log", "b.txt", "b.log"})
        QVERIFY(writeFile(dir.filePath(QString::fromLatin1(name)), "x"));
    // A folder whose name fits the pattern; the expected lists leave it out, as only files count.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("d.log"))));

    // The files were created in another order, so this also checks the sorting by name.
    const QStringList expected{QStringLiteral("a.log"), QStringLiteral("b.log"), QStringLiteral("c.log")};
    QCOMPARE(ZkTools::searchFileNameList(dir.path(), QStringLiteral("*.log")), expected);
    const QFileInfoList infos = ZkTools::searchFileInfoList(dir.path(), QStringLiteral("*.log"));
    QCOMPARE(infos.size(), 3);
    QCOMPARE(infos.first().fileName(), expected.first());

    // An empty pattern, an empty folder path and a missing folder all give an empty list.
    QVERIFY(ZkTools::searchFileNameList(dir.path(), QString()).isEmpty());
    QVERIFY(ZkTools::searchFileInfoList(QString(), QStringLiteral("*.log")).isEmpty());
    QVERIFY(ZkTools::searchFileNameList(dir.filePath(QStringLiteral("missing")), QStringLiteral("*")).isEmpty());
}

void TestTextTools::smallImageNeedsNoCopy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiny.png"));
    // These bytes are no picture, so the result must come from the file size, 100 bytes against a
    // limit of 5242880, and not from decoding.
    QVERIFY(writeFile(path, QByteArray(100, 'x')));
    const QPair<bool, QString> result = ZkTools::compressImage(path, QSize(100, 100), 5242880);
    // False with an empty path means that no copy was needed; a failed attempt returns false
    // together with the path of the copy.
    QCOMPARE(result.first, false);
    QCOMPARE(result.second, QString());
}

void TestTextTools::largeImageIsShrunkBesideTheOriginal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(noisyImage(1600, 800).save(path, "jpg", 100));
    const qint64 limit = 40 * 1024;
    QVERIFY(QFileInfo(path).size() > limit);
    // The limit is below what the default quality gives, so lower qualities must be tried.
    QBuffer defaultQuality;
    defaultQuality.open(QIODevice::WriteOnly);
    // Encodes the picture at its final size in memory to confirm the premise: default quality
    // alone overshoots the limit of 40960 bytes.
    QVERIFY(QImage(path).scaled(600, 300).save(&defaultQuality, "jpg"));
    QVERIFY(defaultQuality.size() > limit);

    const QPair<bool, QString> result = ZkTools::compressImage(path, QSize(600, 600), limit);
    QCOMPARE(result.second, dir.filePath(QStringLiteral("photo_tmp.jpg")));
    QVERIFY(result.first);
    QVERIFY(QFileInfo(result.second).size() <= limit);
    // Fitted inside the box with the picture's own proportions.
    QCOMPARE(QImage(result.second).size(), QSize(600, 300));
    QVERIFY(QFileInfo::exists(path));
}

void TestTextTools::copyPathTakesTheSuffixFromTheFileNameOnly()
{
    QTemporaryDir dir;
    // The dot in the folder name is the trap: cutting at the last dot of the whole path would
    // split "my.pictures" instead of the file name.
    const QString folder = dir.filePath(QStringLiteral("my.pictures"));
    QVERIFY(QDir().mkpath(folder));
    const QString noSuffix = folder + QStringLiteral("/avatar");
    // The format is named because there is no suffix to derive it from. Noise of 400 x 400 pixels
    // takes far more than the 65536 bytes allowed below, so a copy has to be made.
    QVERIFY(noisyImage(400, 400).save(noSuffix, "png"));
    const QPair<bool, QString> plain = ZkTools::compressImage(noSuffix, QSize(100, 100), 1024 * 64);
    QCOMPARE(plain.second, noSuffix + QStringLiteral("_tmp"));
    QVERIFY(plain.first);
    // The copy has no suffix either, so its format has to be recognised from the content.
    QCOMPARE(QImageReader(plain.second).format(), QByteArray("png"));

    // Only the last suffix is split off, so "_tmp" goes between ".v2" and ".png".
    const QString twoDots = folder + QStringLiteral("/avatar.v2.png");
    QVERIFY(QFile::copy(noSuffix, twoDots));
    const QPair<bool, QString> dotted = ZkTools::compressImage(twoDots, QSize(100, 100), 1024 * 64);
    QCOMPARE(dotted.second, folder + QStringLiteral("/avatar.v2_tmp.png"));
    QVERIFY(dotted.first);

    const QString unreadable = folder + QStringLiteral("/broken.png");
    // 4096 bytes exceed the limit of 1024, which rules out the early exit for small files and
    // forces an attempt to decode.
    QVERIFY(writeFile(unreadable, QByteArray(4096, 'x')));
    const QPair<bool, QString> broken = ZkTools::compressImage(unreadable, QSize(100, 100), 1024);
    QCOMPARE(broken.first, false);
    QCOMPARE(broken.second, folder + QStringLiteral("/broken_tmp.png"));
}

ZK_TEST_MAIN(TestTextTools)
#include "tst_texttools.moc"
