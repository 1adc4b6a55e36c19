#include "annotation/annotation_toolbar_save.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

// The annotations' folder dialog on a real X server, built early and shown
// later as the meeting does: the folder it opens at is in view on screen once
// the folders above it have been read, not the file system's root.
class TestSaveFolderX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWhereThePicturesAre();
};

void TestSaveFolderX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestSaveFolderX11::opensWhereThePicturesAre()
{
    // The home folder and its pictures each below forty other folders.
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString home = top.filePath(QStringLiteral("zz-home"));
    for (int i = 0; i < 40; ++i) {
        QVERIFY(QDir().mkpath(top.filePath(QStringLiteral("a%1").arg(i, 2, 10, QLatin1Char('0')))));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/b%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    const QString pictures = home + QStringLiteral("/Pictures");
    QVERIFY(QDir().mkpath(pictures));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_CONFIG_HOME");

    annotation_toolbar_save dialog;
    dialog.hide();
    QFileSystemModel* model = dialog.model();
    QTreeView* tree = dialog.tree();
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(model->filePath(tree->currentIndex()), pictures);
    QTRY_VERIFY(std::any_of(loaded.cbegin(), loaded.cend(),
                            [&home](const QList<QVariant>& load) { return load.value(0).toString() == home; }));
    // The model sorts what it read a moment later.
    QTest::qWait(500);

    // On screen: the tree's highlighted row, the pictures folder, within its viewport.
    const QColor highlight = tree->palette().color(QPalette::Highlight);
    const auto highlighted = [&] {
        const qreal ratio = tree->devicePixelRatioF();
        const QPoint corner = tree->viewport()->mapToGlobal(QPoint(0, 0));
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, qRound(corner.x() * ratio), qRound(corner.y() * ratio),
                                             qRound(tree->viewport()->width() * ratio),
                                             qRound(tree->viewport()->height() * ratio))
                                .toImage();
        return ZkX11::pixelsNear(shot, shot.rect(), highlight, 30);
    };
    QTRY_VERIFY2(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())),
                 qPrintable(model->filePath(tree->indexAt(QPoint(4, 4)))));
    QTRY_VERIFY(highlighted() > 200);
    ZkX11::screenshot(QStringLiteral("annotation-save-folder.png"));

    dialog.hide();
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

ZK_TEST_MAIN(TestSaveFolderX11)
#include "tst_savefolder_x11.moc"
