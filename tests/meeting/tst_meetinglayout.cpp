#include "meeting/MeetingLayout.h"
#include "meeting/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/RecordManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QWidget>
#include <QtTest>
#include <memory>

using ZkTest::FakeKorvSdk;

namespace {
const int LogSlot = 138;

QVector<float> zeros()
{
    return QVector<float>(4, 0.0f);
}
} // namespace

class TestMeetingLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void proportions_data();
    void proportions();
    void lastMatchingTileWins();
    void zeroCases_data();
    void zeroCases();
    void removedAndDestroyedTilesDropOut();
    void meetingWindowLendsItsLayoutToRecording();

private:
    QStringList _logLines() const;

    FakeKorvSdk m_sdk;
};

void TestMeetingLayout::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingLayout::init()
{
    m_sdk.clearRequests();
}

QStringList TestMeetingLayout::_logLines() const
{
    QStringList lines;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(LogSlot))
        lines << QString::fromUtf8(request.arguments.value(0).toByteArray());
    return lines;
}

void TestMeetingLayout::proportions_data()
{
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QVector<float>>("expected");

    QTest::newRow("quarter") << QSize(400, 200) << QRect(100, 50, 200, 100)
                             << QVector<float>{0.25f, 0.25f, 0.5f, 0.5f};
    QTest::newRow("whole") << QSize(640, 360) << QRect(0, 0, 640, 360)
                           << QVector<float>{0.0f, 0.0f, 1.0f, 1.0f};
    QTest::newRow("bottom right") << QSize(800, 400) << QRect(600, 300, 200, 100)
                                  << QVector<float>{0.75f, 0.75f, 0.25f, 0.25f};
}

void TestMeetingLayout::proportions()
{
    QFETCH(QSize, parentSize);
    QFETCH(QRect, cell);
    QFETCH(QVector<float>, expected);

    QWidget parent;
    parent.setObjectName(QStringLiteral("videoPanel"));
    parent.resize(parentSize);
    auto* tile = new QWidget(&parent);
    tile->setGeometry(cell);
    MeetingLayout layout;
    layout.addVideoCell(tile, QStringLiteral("301@t"), false);

    QCOMPARE(layout.getVideoCellRectProportion(QStringLiteral("301@t"), false), expected);
    const QString line =
        QStringLiteral(
            "UI getVideoCellRectProportion videoCell's rect proportion = { left: %1, top: %2, width: "
            "%3, height: %4 }, videoCell's parentWidget is videoPanel")
            .arg(expected[0], 0, 'f', 6)
            .arg(expected[1], 0, 'f', 6)
            .arg(expected[2], 0, 'f', 6)
            .arg(expected[3], 0, 'f', 6);
    QCOMPARE(_logLines(), QStringList{line});
}

void TestMeetingLayout::lastMatchingTileWins()
{
    QWidget parent;
    parent.resize(400, 400);
    auto* first = new QWidget(&parent);
    first->setGeometry(0, 0, 200, 200);
    auto* second = new QWidget(&parent);
    second->setGeometry(200, 200, 200, 200);
    auto* content = new QWidget(&parent);
    content->setGeometry(0, 200, 100, 100);
    MeetingLayout layout;
    layout.addVideoCell(first, QStringLiteral("301@t"), false);
    layout.addVideoCell(second, QStringLiteral("301@t"), false);
    layout.addVideoCell(content, QStringLiteral("301@t"), true);

    QCOMPARE(layout.getVideoCellRectProportion(QStringLiteral("301@t"), false),
             (QVector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    QCOMPARE(layout.getVideoCellRectProportion(QStringLiteral("301@t"), true),
             (QVector<float>{0.0f, 0.5f, 0.25f, 0.25f}));

    // Registering a tile again moves it to the end.
    layout.addVideoCell(first, QStringLiteral("301@t"), false);
    QCOMPARE(layout.getVideoCellRectProportion(QStringLiteral("301@t"), false),
             (QVector<float>{0.0f, 0.0f, 0.5f, 0.5f}));
}

void TestMeetingLayout::zeroCases_data()
{
    QTest::addColumn<QString>("callUri");
    QTest::addColumn<bool>("content");
    QTest::addColumn<QString>("line");

    QTest::newRow("empty uri") << QString() << false << "UI getVideoCellRectProportion callUri is empty";
    QTest::newRow("no tile") << "999@t" << false
                             << "UI getVideoCellRectProportion can't find targetCell with callUri:999@t";
    QTest::newRow("other content flag")
        << "301@t" << true << "UI getVideoCellRectProportion can't find targetCell with callUri:301@t";
    QTest::newRow("no parent") << "orphan@t" << false
                               << "UI getVideoCellRectProportion targetCell's parentWidget is null with "
                                  "callUri:orphan@t";
    QTest::newRow("parent without size")
        << "unsized@t" << false
        << "UI getVideoCellRectProportion targetCell's parentWidget has no size with callUri:unsized@t";
}

void TestMeetingLayout::zeroCases()
{
    QFETCH(QString, callUri);
    QFETCH(bool, content);
    QFETCH(QString, line);

    QWidget parent;
    parent.resize(400, 200);
    auto* tile = new QWidget(&parent);
    tile->setGeometry(0, 0, 100, 100);
    QWidget orphan;
    orphan.setGeometry(0, 0, 100, 100);
    QWidget unsized;
    unsized.resize(0, 0);
    auto* unsizedTile = new QWidget(&unsized);
    unsizedTile->setGeometry(0, 0, 100, 100);
    MeetingLayout layout;
    layout.addVideoCell(tile, QStringLiteral("301@t"), false);
    layout.addVideoCell(&orphan, QStringLiteral("orphan@t"), false);
    layout.addVideoCell(unsizedTile, QStringLiteral("unsized@t"), false);

    QCOMPARE(layout.getVideoCellRectProportion(callUri, content), zeros());
    QCOMPARE(_logLines(), QStringList{line});
}

void TestMeetingLayout::removedAndDestroyedTilesDropOut()
{
    QWidget parent;
    parent.resize(400, 200);
    auto* kept = new QWidget(&parent);
    kept->setGeometry(0, 0, 200, 100);
    auto* removed = new QWidget(&parent);
    removed->setGeometry(200, 100, 200, 100);
    auto* destroyed = new QWidget(&parent);
    destroyed->setGeometry(200, 0, 200, 100);
    MeetingLayout layout;
    layout.addVideoCell(kept, QStringLiteral("301@t"), false);
    layout.addVideoCell(removed, QStringLiteral("301@t"), false);
    layout.addVideoCell(destroyed, QStringLiteral("302@t"), false);

    layout.removeVideoCell(removed);
    delete destroyed;

    QCOMPARE(layout.getVideoCellRectProportion(QStringLiteral("301@t"), false),
             (QVector<float>{0.0f, 0.0f, 0.5f, 0.5f}));
    QCOMPARE(layout.getVideoCellRectProportion(QStringLiteral("302@t"), false), zeros());
}

void TestMeetingLayout::meetingWindowLendsItsLayoutToRecording()
{
    RecordManager* recorder = RecordManager::instance();
    std::unique_ptr<ZkMeetingWindow> first(ZkMeetingWindow::create(false, nullptr));
    QVERIFY(first->meetingLayout());
    QCOMPARE(recorder->tileGeometryOwner(), static_cast<const QObject*>(first->meetingLayout()));

    // The window of the next meeting may come before the last one is deleted.
    std::unique_ptr<ZkMeetingWindow> second(ZkMeetingWindow::create(false, nullptr));
    QCOMPARE(recorder->tileGeometryOwner(), static_cast<const QObject*>(second->meetingLayout()));
    first.reset();
    QCOMPARE(recorder->tileGeometryOwner(), static_cast<const QObject*>(second->meetingLayout()));
    second.reset();
    QVERIFY(!recorder->tileGeometryOwner());
}

ZK_TEST_MAIN(TestMeetingLayout)
#include "tst_meetinglayout.moc"
