/*
 * Checks that the zoom of shared content has its default values at the start, after content from a
 * given source is set, and once content ends. The cases work on the one object that
 * ZkContentZoomManager::instance() returns, so whatever a case stores is still there for the next.
 * The later cases therefore set the content flag first, then a known source, and only then make
 * the change they check.
 */
#include "support/TestEnvironment.h"
#include "video/ZkContentZoomManager.h"

#include <QtTest>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

namespace {
// The call URI and the source id are separate arguments so that a row can change one and keep the
// other.
ZkVideoStreamInfo content(const char* callUri, const char* sourceId)
{
    ZkVideoStreamInfo info;
    info.callUri = ZkString(callUri);
    info.dataSourceId = ZkString(sourceId);
    info.isContent = true;
    return info;
}
} // namespace

// The shared content's zoom starts over for another sender's content and
// when content ends.
class TestContentZoom : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs slots in the order they are declared. This one has to come first, because it
    // expects the shared object untouched and the later ones write to it.
    void startsUnzoomed();
    void resetsForAnotherSourceOnlyWhileContentShows_data();
    void resetsForAnotherSourceOnlyWhileContentShows();
    void contentEndForgetsTheSource();
};

void TestContentZoom::startsUnzoomed()
{
    ZkContentZoomManager* zoom = ZkContentZoomManager::instance();
    QCOMPARE(zoom, ZkContentZoomManager::instance());
    QCOMPARE(zoom->scale(), 1.0f);
    QCOMPARE(zoom->offsetX(), ZkContentZoomManager::kUnsetOffset);
    QCOMPARE(zoom->offsetY(), ZkContentZoomManager::kUnsetOffset);
    QVERIFY(!zoom->hasContent());
}

void TestContentZoom::resetsForAnotherSourceOnlyWhileContentShows_data()
{
    QTest::addColumn<bool>("hasContent");
    QTest::addColumn<QString>("secondUri");
    QTest::addColumn<QString>("secondSource");
    QTest::addColumn<QString>("storedUri");
    QTest::newRow("same source") << true << QStringLiteral("200002@x") << QStringLiteral("src-2")
                                 << QStringLiteral("200002@x");
    QTest::newRow("other sender") << true << QStringLiteral("200003@x") << QStringLiteral("src-2")
                                  << QStringLiteral("200003@x");
    QTest::newRow("other source id") << true << QStringLiteral("200002@x") << QStringLiteral("src-9")
                                     << QStringLiteral("200002@x");
    // Without content the second record is still stored: 200003@x and src-3 replace the first
    // pair, and the content flag stays false.
    QTest::newRow("no content") << false << QStringLiteral("200003@x") << QStringLiteral("src-3")
                                << QStringLiteral("200003@x");
}

void TestContentZoom::resetsForAnotherSourceOnlyWhileContentShows()
{
    QFETCH(bool, hasContent);
    QFETCH(QString, secondUri);
    QFETCH(QString, secondSource);
    ZkContentZoomManager* zoom = ZkContentZoomManager::instance();
    zoom->setHasContent(hasContent);
    // Gives each row the same first source, whatever the previous row left in the shared object.
    zoom->setContentInfo(content("200002@x", "src-2"));
    const QByteArray uri = secondUri.toUtf8();
    const QByteArray source = secondSource.toUtf8();
    zoom->setContentInfo(content(uri.constData(), source.constData()));
    // QTEST compares with the "storedUri" column of the current row, which is why that column has
    // no QFETCH above.
    QTEST(QString::fromUtf8(zoom->contentInfo().callUri.c_str()), "storedUri");
    QCOMPARE(QString::fromUtf8(zoom->contentInfo().dataSourceId.c_str()), secondSource);
    QCOMPARE(zoom->scale(), 1.0f);
    QCOMPARE(zoom->hasContent(), hasContent);
}

void TestContentZoom::contentEndForgetsTheSource()
{
    ZkContentZoomManager* zoom = ZkContentZoomManager::instance();
    zoom->setHasContent(true);
    zoom->setContentInfo(content("200002@x", "src-2"));
    // Lowering the flag is enough to drop the stored record: the call URI reads back empty without
    // another setContentInfo().
    zoom->setHasContent(false);
    QVERIFY(!zoom->hasContent());
    QCOMPARE(QString::fromUtf8(zoom->contentInfo().callUri.c_str()), QString());
    QCOMPARE(zoom->offsetX(), ZkContentZoomManager::kUnsetOffset);
}

ZK_TEST_MAIN(TestContentZoom)
#include "tst_contentzoom.moc"
