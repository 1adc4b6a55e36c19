/*
 * Checks how failed writes reported to ZkWriteFailure reach the user as dialogs, and how an error
 * number is put into words. The first test is one sequence whose order matters: a Files failure is
 * told, then a Settings failure, and a later Files report must add nothing because its kind was
 * already told. It follows the dialogs by object name, text, position and pixels. The table test
 * needs no window and compares the wording directly.
 */
#include "app/ZkWriteFailure.h"
#include "shell/ZkWriteFailureNotice.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkDialog.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <cerrno>
#include <cstring>

// What the client could not write is told in a dialog over the window in
// front of the user, once per kind, also when it happened before the window.
class TestWriteFailureNotice : public QObject
{
    Q_OBJECT

private slots:
    void toldOncePerKindOverTheWindow();
    void reasonsAreTheClientsOwnWords_data();
    void reasonsAreTheClientsOwnWords();

private:
    static QList<ZkDialog*> shownNotices();
    static QString messageOf(ZkDialog* dialog);
};

// The object name separates these notices from other ZkDialogs, and a hidden one does not count as
// shown.
QList<ZkDialog*> TestWriteFailureNotice::shownNotices()
{
    QList<ZkDialog*> notices;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<ZkDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String("writeFailureNotice"))
            notices << dialog;
    }
    return notices;
}

// Reads the visible labels alone, so the dialog must be on screen when this is called; otherwise
// the result is empty.
QString TestWriteFailureNotice::messageOf(ZkDialog* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible())
            texts << label->text();
    }
    return texts.join(QLatin1Char('\n'));
}

void TestWriteFailureNotice::toldOncePerKindOverTheWindow()
{
    // At start-up, before any window: kept until one is there.
    ZkWriteFailure::instance()->report(ZkWriteFailure::Files, QStringLiteral("/home/ann/.local/share/mivolane/log"),
                                       ENOSPC);
    QWidget window;
    // Gives the window a known middle: if it is placed as asked, QRect puts the centre at x 649, y
    // 449.
    window.setGeometry(200, 150, 900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZkWriteFailureNotice notice;
    QTRY_COMPARE(shownNotices().size(), 1);
    ZkDialog* first = shownNotices().first();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QString message = messageOf(first);
    QVERIFY2(message.contains(QStringLiteral("文件未能写入")) && message.contains(QStringLiteral("磁盘空间已满"))
                 && message.contains(QStringLiteral("/home/ann/.local/share/mivolane/log")),
             qPrintable(message));
    // Over the window, in its middle, and drawn: text on a light ground.
    QTRY_VERIFY(qAbs(first->geometry().center().x() - window.geometry().center().x()) <= 2);
    // The two pixels of slack absorb the rounding of centres between odd and even sizes.
    QVERIFY(qAbs(first->geometry().center().y() - window.geometry().center().y()) <= 2);
    const QImage picture = first->grab().toImage();
    int dark = 0;
    // Samples every second pixel both ways, about a quarter of the picture, so more than 50 dark
    // samples stand for roughly 200 dark pixels.
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY2(dark > 50, "the notice shows no text");
    // A point near the top edge must be light; a dialog painted dark all over would pass the count
    // above.
    QVERIFY(qGray(picture.pixel(picture.width() / 2, 5)) > 200);

    // The settings, from a write deep in the cache: queued, told once.
    ZkWriteFailure::instance()->report(ZkWriteFailure::Settings, QStringLiteral("/home/ann/.local/share/mivolane/Cache"),
                                       EROFS);
    ZkWriteFailure::instance()->report(ZkWriteFailure::Settings, QStringLiteral("/home/ann/.local/share/mivolane/Cache"),
                                       EROFS);
    // No event loop has run since the two reports, so the second dialog must not be there yet:
    // report() may not open it from inside the failing write.
    QCOMPARE(shownNotices().size(), 1);
    QTRY_COMPARE(shownNotices().size(), 2);
    message = messageOf(notice.lastNotice());
    QVERIFY2(message.contains(QStringLiteral("设置未能保存：磁盘为只读")), qPrintable(message));
    ZkWriteFailure::instance()->report(ZkWriteFailure::Files, QStringLiteral("/tmp/x"), ENOSPC);
    // Gives a wrongly queued dialog its chance to appear before the count.
    QCoreApplication::processEvents();
    QCOMPARE(shownNotices().size(), 2);

    // Its button closes it.
    ZkDialog* settings = notice.lastNotice();
    // Turns null when the dialog is destroyed, so the wait below proves deletion and not mere
    // hiding.
    QPointer<ZkDialog> gone(settings);
    emit settings->clickedButton(0);
    QTRY_VERIFY(!gone);
    QCOMPARE(shownNotices().size(), 1);
}

void TestWriteFailureNotice::reasonsAreTheClientsOwnWords_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link on the way") << int(ELOOP) << QStringLiteral("路径中有符号链接，为保护您的数据未写入");
    QTest::newRow("a file on the way") << int(ENOTDIR) << QStringLiteral("路径中有一项不是文件夹");
    QTest::newRow("too long") << int(ENAMETOOLONG) << QStringLiteral("路径过长");
    QTest::newRow("a folder in its place") << int(EISDIR) << QStringLiteral("目标是一个文件夹");
    QTest::newRow("the disk fails") << int(EIO) << QStringLiteral("磁盘读写出错");
}

void TestWriteFailureNotice::reasonsAreTheClientsOwnWords()
{
    // Told in the user's words, as the full or read-only disk is: never the
    // system's English text.
    QFETCH(int, error);
    QFETCH(QString, reason);
    const QString text = ZkWriteFailure::reasonText(error);
    QCOMPARE(text, reason);
    QVERIFY(!text.contains(QString::fromLocal8Bit(std::strerror(error))));
}

ZK_TEST_MAIN(TestWriteFailureNotice)
#include "tst_writefailurenotice.moc"
