#include "support/TestEnvironment.h"
#include "ui/widgets/ZkFileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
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

private:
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
    QTest::newRow("videos") << int(ZkFileDialog::Videos)
                            << QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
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

void TestFileDialog::_answer(const QString& text)
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, text] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            if (text.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(text);
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
    });
    poll->start(50);
}

void TestFileDialog::modalDialogsAnswer()
{
    QTemporaryDir dir;
    QFile clip(dir.filePath(QStringLiteral("clip.mp4")));
    QVERIFY(clip.open(QIODevice::WriteOnly));
    clip.close();

    _answer(QStringLiteral("\"%1\"").arg(clip.fileName()));
    QCOMPARE(ZkFileDialog::openFileNames(nullptr, QStringLiteral("Open"), dir.path(), ZkFileDialog::Videos,
                                         QStringLiteral("Media (*.mp4)")),
             QStringList{clip.fileName()});
    _answer(QString());
    QVERIFY(ZkFileDialog::openFileNames(nullptr, QStringLiteral("Open"), dir.path(), ZkFileDialog::Videos,
                                        QStringLiteral("Media (*.mp4)"))
                .isEmpty());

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

ZK_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
