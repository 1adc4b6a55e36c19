/*
 * Checks how ZkPeerText prepares names for display: cut to kMaxShownChars, wrapped in isolates or
 * escaped for HTML, and elided to a width. One table of awkward names goes through the plain,
 * isolating and eliding functions alike; the other cases take empty, oversized and narrow input.
 */
#include "app/ZkPeerText.h"
#include "support/TestEnvironment.h"

#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

// Names from other people: every character kept, isolated only on request,
// and a name too long to lay out cut before it is measured.
class TestPeerText : public QObject
{
    Q_OBJECT

private slots:
    void keptAsGiven_data();
    void keptAsGiven();
    void isolatesAndEscapes();
    void longNamesAreCutWhole();
    void elidingAddsNothing();
};

namespace {
// The Unicode characters that open and close an isolated run, which keeps an override inside a
// name from reordering the text around it.
const QChar kFsi(0x2068);
const QChar kPdi(0x2069);
} // namespace

void TestPeerText::keptAsGiven_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "Alice Chen";
    QTest::newRow("markup") << "<img src=/dev/zero>";
    QTest::newRow("right-to-left override") << QString::fromUtf8("Bob\u202Egnp.exe");
    QTest::newRow("isolates of its own") << QString::fromUtf8("\u2066a\u2067b\u2068c\u2069");
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // so the b would become part of it.
    QTest::newRow("control characters") << QString::fromUtf8("a\x01" "b\tc\nd\u0085e\u2028f");
    QTest::newRow("NUL") << QString(QStringLiteral("ab") + QChar(0) + QStringLiteral("c"));
    QTest::newRow("right-to-left letters") << QString::fromUtf8("שלום עולם");
    QTest::newRow("CJK and emoji") << QString::fromUtf8("王小明😀");
}

void TestPeerText::keptAsGiven()
{
    QFETCH(QString, name);
    QCOMPARE(ZkPeerText::name(name), name);
    QCOMPARE(ZkPeerText::isolate(name), kFsi + name + kPdi);
    QLabel label;
    // 10000 pixels is wider than these names need, so nothing may be elided.
    QCOMPARE(ZkPeerText::elidedName(QFontMetrics(label.font()), name, 10000), name);
}

void TestPeerText::isolatesAndEscapes()
{
    QCOMPARE(ZkPeerText::isolate(QString()), QString());
    QCOMPARE(ZkPeerText::nameHtml(QStringLiteral("<h1>&\"")), kFsi + QStringLiteral("&lt;h1&gt;&amp;&quot;") + kPdi);
}

void TestPeerText::longNamesAreCutWhole()
{
    const QString big(1024 * 1024, QLatin1Char('x'));
    QCOMPARE(ZkPeerText::name(big).size(), ZkPeerText::kMaxShownChars);
    // The limit counts the name alone; the isolates come on top, giving kMaxShownChars + 2
    // characters.
    QCOMPARE(ZkPeerText::isolate(big), kFsi + big.left(ZkPeerText::kMaxShownChars) + kPdi);
    // A surrogate pair across the cut goes whole or not at all.
    const QString emoji = QString(ZkPeerText::kMaxShownChars - 1, QLatin1Char('x')) + QString::fromUtf8("😀");
    // The emoji takes two UTF-16 units and the limit falls between them, so the cut moves back by
    // one unit.
    QCOMPARE(ZkPeerText::shownPart(emoji), emoji.left(ZkPeerText::kMaxShownChars - 1));
    QCOMPARE(ZkPeerText::shownPart(QStringLiteral("short")), QStringLiteral("short"));
}

void TestPeerText::elidingAddsNothing()
{
    QLabel label;
    const QFontMetrics metrics(label.font());
    // The override is at the far end, in the part that eliding drops.
    const QString name = QString(300, QLatin1Char('W')) + QChar(0x202E);
    const QString shown = ZkPeerText::elidedName(metrics, name, 80);
    QCOMPARE(shown, metrics.elidedText(name, Qt::ElideRight, 80));
    QVERIFY(shown.size() < name.size());
    QVERIFY(!shown.startsWith(kFsi));
}

ZK_TEST_MAIN(TestPeerText)
#include "tst_peertext.moc"
