/*
 * Writes small files to a temporary directory, loads them into the viewer and reads the result
 * back from the inner QTextBrowser, found with findChild. Failure to load is told by the return
 * value of loadFile. The last test covers the window itself: it stays put under a drag, and its
 * close button destroys it.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkTextBrowser.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

// The licence viewer: plain UTF-8 text, kept when a file cannot be read, and
// gone once closed.
class TestTextBrowser : public QObject
{
    Q_OBJECT

private slots:
    void loadsPlainUtf8_data();
    void loadsPlainUtf8();
    void missingFileKeepsTheText();
    void closeDeletesAndDragDoesNotMove();

private:
    // Shared by the tests and removed with this object. text.txt is rewritten for each data row,
    // while missing.txt is never created.
    QTemporaryDir m_dir;
};

void TestTextBrowser::loadsPlainUtf8_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("UTF-8") << QByteArray("许可 licence") << QStringLiteral("许可 licence");
    // Tags have to appear literally; a viewer that detected rich text would show only the words.
    QTest::newRow("markup stays text") << QByteArray("<b>bold</b> <a href='x'>x</a>")
                                       << QStringLiteral("<b>bold</b> <a href='x'>x</a>");
    // Latin-1 bytes are not valid UTF-8 and come out as replacement characters.
    QTest::newRow("Latin-1 read as UTF-8") << QByteArray("caf\xe9 noir") << QStringLiteral("caf\uFFFD noir");
}

void TestTextBrowser::loadsPlainUtf8()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    const QString path = m_dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    // Closing flushes the bytes to disk before the viewer opens the same path.
    file.close();

    ZkTextBrowser viewer;
    // Old text makes the empty-file row meaningful: a successful load must replace it even with
    // nothing.
    viewer.findChild<QTextBrowser*>()->setPlainText(QStringLiteral("before"));
    QVERIFY(viewer.loadFile(path));
    QCOMPARE(viewer.findChild<QTextBrowser*>()->toPlainText(), shown);
}

void TestTextBrowser::missingFileKeepsTheText()
{
    ZkTextBrowser viewer;
    viewer.findChild<QTextBrowser*>()->setPlainText(QStringLiteral("before"));
    QVERIFY(!viewer.loadFile(m_dir.filePath(QStringLiteral("missing.txt"))));
    QCOMPARE(viewer.findChild<QTextBrowser*>()->toPlainText(), QStringLiteral("before"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("license"));
    QCOMPARE(viewer.windowModality(), Qt::ApplicationModal);
}

void TestTextBrowser::closeDeletesAndDragDoesNotMove()
{
    // Created on the heap because closing deletes it; the QPointer turns null when that happens.
    QPointer<ZkTextBrowser> viewer = new ZkTextBrowser(nullptr);
    viewer->resize(420, 480);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QPoint before = viewer->pos();
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A move with the left button held, 100 pixels from the press in both directions, as a window
    // drag would send.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 150), QPointF(viewer->mapToGlobal(QPoint(150, 150))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewer, &move);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    QCOMPARE(viewer->pos(), before);

    viewer->findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
    // Polled, since the deletion may be deferred to the event loop.
    QTRY_VERIFY(!viewer);
}

ZK_TEST_MAIN(TestTextBrowser)
#include "tst_textbrowser.moc"
