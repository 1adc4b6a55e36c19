#include "support/TestEnvironment.h"
#include "ui/widgets/ZkFileDialog.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The client's file dialogs: Qt's own, opened in the user's folder for the
// kind of file (never the working folder), with a real file name proposed.
class TestFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foldersOfEachKind_data();
    void foldersOfEachKind();
    void saveDialogProposesAFileName_data();
    void saveDialogProposesAFileName();
    void modalDialogsAnswer();
    void dialogOpensOverTheNamedWindow_data();
    void dialogOpensOverTheNamedWindow();

private:
    // Hands the next file dialog to `handle` once it shows.
    void _whenShown(std::function<void(QFileDialog*)> handle);
    // Answers the next file dialog: `text` in its name field, or cancelled when empty.
    void _answer(const QString& text);
};

void TestFileDialog::initTestCase()
{
    // The working folder is never where a dialog opens.
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
}

void TestFileDialog::foldersOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pictures") << int(ZkFileDialog::Pictures)
                              << QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QTest::newRow("downloads") << int(ZkFileDialog::Downloads)
                               << QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void TestFileDialog::foldersOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QDir(expected).removeRecursively();
    // Made when missing, so that the dialog opens there.
    QCOMPARE(ZkFileDialog::folder(ZkFileDialog::Kind(kind)), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QVERIFY(expected.startsWith(QDir::homePath()));
    QCOMPARE(ZkFileDialog::startFolder(QString(), ZkFileDialog::Kind(kind)), expected);
    QCOMPARE(ZkFileDialog::startFolder(QStringLiteral("/no/such/Desktop"), ZkFileDialog::Kind(kind)),
             expected);
    QTemporaryDir other;
    QCOMPARE(ZkFileDialog::startFolder(other.path(), ZkFileDialog::Kind(kind)), other.path());
}

void TestFileDialog::saveDialogProposesAFileName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expectedFolder");
    const QString pictures = ZkFileDialog::folder(ZkFileDialog::Pictures);
    QTest::newRow("no folder") << QString() << pictures;
    // A folder that does not exist once showed its own name as the file name.
    QTest::newRow("missing folder") << QDir::homePath() + QStringLiteral("/Desktop") << pictures;
    QTest::newRow("given folder") << QDir::tempPath() << QDir::tempPath();
}

void TestFileDialog::saveDialogProposesAFileName()
{
    QFETCH(QString, folder);
    QFETCH(QString, expectedFolder);
    QDir(QDir::homePath() + QStringLiteral("/Desktop")).removeRecursively();
    QScopedPointer<QFileDialog> dialog(ZkFileDialog::saveDialog(
        nullptr, QStringLiteral("Save"), folder, ZkFileDialog::Pictures, QStringLiteral("Ann_20260101.png"),
        QStringLiteral("*.png"), QStringLiteral("png")));
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->directory().absolutePath(), QDir(expectedFolder).absolutePath());
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("png"));
    dialog->show();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Ann_20260101.png"));
}

void TestFileDialog::_whenShown(std::function<void(QFileDialog*)> handle)
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, handle] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            handle(dialog);
            return;
        }
    });
    poll->start(50);
}

void TestFileDialog::_answer(const QString& text)
{
    _whenShown([text](QFileDialog* dialog) {
        if (text.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(text);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void TestFileDialog::modalDialogsAnswer()
{
    QTemporaryDir dir;

    // The proposed name is taken as it stands, the suffix added to a bare one.
    _answer(QString());
    QVERIFY(ZkFileDialog::saveFileName(nullptr, QStringLiteral("Save"), dir.path(), ZkFileDialog::Pictures,
                                       QStringLiteral("a.png"))
                .isEmpty());
    _answer(QStringLiteral("picture"));
    QCOMPARE(ZkFileDialog::saveFileName(nullptr, QStringLiteral("Save"), dir.path(), ZkFileDialog::Pictures,
                                        QStringLiteral("a.png"), QStringLiteral("*.png"),
                                        QStringLiteral("png")),
             dir.filePath(QStringLiteral("picture.png")));
}

void TestFileDialog::dialogOpensOverTheNamedWindow_data()
{
    // The window the dialog belongs over, in parts of the screen's width and height.
    QTest::addColumn<QRectF>("over");
    QTest::newRow("most of the screen") << QRectF(0.02, 0.02, 0.8, 0.9);
    // Centred on it, the dialog would run off the screen's bottom right.
    QTest::newRow("small, in the corner") << QRectF(0.8, 0.85, 0.15, 0.1);
}

// A dialog of the chat, a narrow window at the screen's edge, opens centred on
// the meeting window beside it, inside the screen, instead of straddling both.
void TestFileDialog::dialogOpensOverTheNamedWindow()
{
    QFETCH(QRectF, over);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget meeting;
    meeting.setGeometry(QRect(area.left() + int(over.x() * area.width()), area.top() + int(over.y() * area.height()),
                              int(over.width() * area.width()), int(over.height() * area.height())));
    meeting.show();
    QWidget chat;
    chat.setGeometry(QRect(area.right() + 1 - 120, area.top() + 40, 120, area.height() - 80));
    chat.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chat));

    QRect shown;
    _whenShown([&shown](QFileDialog* dialog) {
        shown = dialog->frameGeometry();
        dialog->reject();
    });
    QTemporaryDir dir;
    QVERIFY(ZkFileDialog::saveFileName(&chat, QStringLiteral("Save"), dir.path(), ZkFileDialog::Downloads,
                                       QStringLiteral("a.txt"), QString(), QString(), &meeting)
                .isEmpty());
    QVERIFY(!shown.isEmpty());
    QVERIFY2(area.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y())
                                                  .arg(shown.width()).arg(shown.height())));
    const QRect frame = meeting.frameGeometry();
    const QRect centred(QPoint(frame.center().x() - shown.width() / 2, frame.center().y() - shown.height() / 2),
                        shown.size());
    if (area.contains(centred)) {
        QVERIFY(qAbs(shown.center().x() - frame.center().x()) <= 1);
        QVERIFY(qAbs(shown.center().y() - frame.center().y()) <= 1);
    } else {
        // Held inside the screen, as near to the window as it can be.
        QVERIFY(shown.right() == area.right() || shown.bottom() == area.bottom());
    }
}

ZK_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
