#include "app/ZkPeerText.h"
#include "support/TestEnvironment.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

// Names from other people: what is dropped, how they are isolated, and that a
// long one is cut before it is measured.
class TestPeerText : public QObject
{
    Q_OBJECT

private slots:
    void cleanName_data();
    void cleanName();
    void isolatesAndEscapes();
    void longNamesAreCutWhole();
    void elidingKeepsTheIsolateClosed();
};

namespace {
const QChar kFsi(0x2068);
const QChar kPdi(0x2069);
} // namespace

void TestPeerText::cleanName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "Alice Chen" << "Alice Chen";
    QTest::newRow("markup stays text") << "<img src=/dev/zero>" << "<img src=/dev/zero>";
    QTest::newRow("right-to-left override") << QString::fromUtf8("Bob\u202Egnp.exe") << "Bobgnp.exe";
    QTest::newRow("every embedding and override")
        << QString::fromUtf8("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef") << "abcdef";
    QTest::newRow("isolates of its own") << QString::fromUtf8("\u2066a\u2067b\u2068c\u2069") << "abc";
    QTest::newRow("control characters")
        << QString::fromUtf8("a\x01" "b\tc\nd\re\x7F" "f\u0085g\u2028h\u2029i") << "abcdefghi";
    QTest::newRow("NUL") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c")) << "abc";
    QTest::newRow("marks kept") << QString::fromUtf8("a\u200Eb\u200Fc") << QString::fromUtf8("a\u200Eb\u200Fc");
    QTest::newRow("right-to-left letters kept") << QString::fromUtf8("שלום עולם") << QString::fromUtf8("שלום עולם");
    QTest::newRow("CJK and emoji kept") << QString::fromUtf8("王小明😀") << QString::fromUtf8("王小明😀");
    QTest::newRow("empty") << "" << "";
}

void TestPeerText::cleanName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(ZkPeerText::cleanName(name), expected);
}

void TestPeerText::isolatesAndEscapes()
{
    const QString bob = QString::fromUtf8("Bob\u202Egnp.exe");
    QCOMPARE(ZkPeerText::name(bob), kFsi + QStringLiteral("Bobgnp.exe") + kPdi);
    QCOMPARE(ZkPeerText::isolate(QStringLiteral("x")), kFsi + QStringLiteral("x") + kPdi);
    QCOMPARE(ZkPeerText::name(QString()), QString());
    QCOMPARE(ZkPeerText::nameHtml(QStringLiteral("<h1>&\"")), kFsi + QStringLiteral("&lt;h1&gt;&amp;&quot;") + kPdi);
}

void TestPeerText::longNamesAreCutWhole()
{
    const QString big(64 * 1024, QLatin1Char('x'));
    QCOMPARE(ZkPeerText::shownPart(big).size(), ZkPeerText::kMaxShownChars);
    QCOMPARE(ZkPeerText::name(big), ZkPeerText::isolate(big.left(ZkPeerText::kMaxShownChars)));
    // A surrogate pair across the cut goes whole or not at all.
    const QString emoji = QString(ZkPeerText::kMaxShownChars - 1, QLatin1Char('x')) + QString::fromUtf8("😀");
    QCOMPARE(ZkPeerText::shownPart(emoji), emoji.left(ZkPeerText::kMaxShownChars - 1));
    QCOMPARE(ZkPeerText::shownPart(QStringLiteral("short")), QStringLiteral("short"));
}

void TestPeerText::elidingKeepsTheIsolateClosed()
{
    QLabel label;
    const QFontMetrics metrics(label.font());
    const QString shown = ZkPeerText::elidedName(metrics, QString(300, QLatin1Char('W')) + QChar(0x202E), 80);
    QVERIFY(shown.startsWith(kFsi));
    QVERIFY(shown.endsWith(kPdi));
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(!shown.contains(QChar(0x202E)));
    QCOMPARE(ZkPeerText::elidedName(metrics, QStringLiteral("Ann"), 200), ZkPeerText::isolate(QStringLiteral("Ann")));
}

ZK_TEST_MAIN(TestPeerText)
#include "tst_peertext.moc"
