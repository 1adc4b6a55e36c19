#include "meeting/features/HandupDialog.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ZkFeatureLibrary.h"

#include <QLabel>
#include <QtTest>

// The windows' libraries are found in the client's own folder and entered
// through their C functions, whatever the working folder.
class TestFeatureLibrary : public QObject
{
    Q_OBJECT

private slots:
    void folderIsTheClientsOwn();
    void resolvedFunctionBuildsTheWindow();
};

void TestFeatureLibrary::folderIsTheClientsOwn()
{
    QCOMPARE(QFileInfo(ZkFeatureLibrary::folder()).canonicalFilePath(),
             QFileInfo(ZkTest::binDir()).canonicalFilePath());
}

void TestFeatureLibrary::resolvedFunctionBuildsTheWindow()
{
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    using Factory = QWidget* (*)(const QString& text);
    const auto create =
        reinterpret_cast<Factory>(ZkFeatureLibrary::resolve("libzk_features.so", "zkCreateStartupNotice"));
    QVERIFY(create);
    QScopedPointer<QWidget> notice(create(QStringLiteral("start the meeting elsewhere")));
    auto* dialog = qobject_cast<HandupDialog*>(notice.data());
    QVERIFY(dialog);
    // The start-up text in place of the raise-hand hint.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("start the meeting elsewhere"));
}

ZK_TEST_MAIN(TestFeatureLibrary)
#include "tst_featurelibrary.moc"
