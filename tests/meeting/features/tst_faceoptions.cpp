/*
 * Checks the options dialog together with a real face manager on top of a fake SDK. Permission
 * changes are fed to the manager and must show up in the boxes, while clicks on the boxes must
 * come back as manager signals, manager state and recorded SDK requests. Each test has its own
 * manager, declared before the dialog that points to it so that it is destroyed after it.
 */
#include "meeting/features/ZkFaceOptionsDialog.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"

#include <QCheckBox>
#include <QtTest>

namespace {
constexpr int kStartAIFace = 148;
} // namespace

// The face-recognition options: each box switches its feature through the
// face manager, and only with the service's permission.
class TestFaceOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutPermissionTheBoxesAreOff();
    void boxesSwitchTheFeatures();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestFaceOptions::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestFaceOptions::withoutPermissionTheBoxesAreOff()
{
    AIFaceManager faces;
    // The choice is made before permission is given. It must not show yet, but the manager has to
    // keep it for later.
    faces.lfdChecked(true);
    ZkFaceOptionsDialog dialog(&faces);
    dialog.show();
    QVERIFY(!dialog.faceDetectionBox()->isEnabled());
    QVERIFY(!dialog.nameplateBox()->isEnabled());
    QVERIFY(!dialog.faceDetectionBox()->isChecked());
    QVERIFY(!dialog.nameplateBox()->isChecked());

    // The permission arrives while the dialog is open.
    faces.onCanUseFaceRecognition(true, QStringLiteral("Mivolane"));
    QVERIFY(dialog.faceDetectionBox()->isEnabled());
    QVERIFY(dialog.nameplateBox()->isEnabled());
    // The box picks up the choice stored by lfdChecked(true) without a click.
    QVERIFY(dialog.faceDetectionBox()->isChecked());
    faces.onCanUseFaceRecognition(false, QStringLiteral("Mivolane"));
    QVERIFY(!dialog.faceDetectionBox()->isEnabled());
    // Withdrawing the permission clears the box as well as disabling it.
    QVERIFY(!dialog.faceDetectionBox()->isChecked());
}

void TestFaceOptions::boxesSwitchTheFeatures()
{
    AIFaceManager faces;
    faces.onCanUseFaceRecognition(true, QStringLiteral("Mivolane"));
    ZkFaceOptionsDialog dialog(&faces);
    dialog.show();
    m_sdk.clearRequests();
    QSignalSpy detection(&faces, &AIFaceManager::sigFDChanged);
    QSignalSpy remembered(&faces, &AIFaceManager::sigFaceEBChanged);
    QSignalSpy nameplate(&faces, &AIFaceManager::sigEBChanged);

    // The click goes near the left edge, where the indicator is. The default is the widget's
    // centre, which can miss the clickable area when a box is wider than its label.
    QTest::mouseClick(dialog.faceDetectionBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(detection.count(), 1);
    QCOMPARE(detection.first().first().toBool(), true);
    QVERIFY(faces.isDetectingFace());
    QVERIFY(faces.isFaceDetectionChecked());

    QTest::mouseClick(dialog.nameplateBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // One click on the nameplate box raises two manager signals, sigFaceEBChanged and
    // sigEBChanged.
    QCOMPARE(remembered.count(), 1);
    QCOMPARE(nameplate.count(), 1);
    QCOMPARE(nameplate.first().first().toBool(), true);
    // Detection (type 0) and then the nameplate (type 2) reached the SDK.
    QList<QVariantList> started;
    for (const ZkTest::FakeKorvSdk::Request& request : m_sdk.requests(kStartAIFace))
        started << request.arguments;
    // Both requests carry true for on, and the order of the list is checked too, so detection has
    // to be started first.
    QCOMPARE(started, (QList<QVariantList>{QVariantList{true, 0}, QVariantList{true, 2}}));

    QTest::mouseClick(dialog.faceDetectionBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // last() is needed because the spy still holds the true from the first click at its front.
    QCOMPARE(detection.last().first().toBool(), false);
    QVERIFY(!faces.isDetectingFace());
}

QTEST_MAIN(TestFaceOptions)
#include "tst_faceoptions.moc"
