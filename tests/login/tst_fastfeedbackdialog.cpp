/*
 * Drives the feedback dialog through its own text box and button while a fake SDK stands behind
 * the adaptor. A click on submit becomes a recorded request, which _uploaded() reads back, and
 * _answer() then plays the service's reply from another thread. The adaptor and the fake are
 * shared by the whole run, so the recorded requests are cleared before each test. Dialogs are
 * built anew in each test and find out about results through the adaptor.
 */
#include "login/FastFeedbackDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kLogUploadSlot = 139;
} // namespace

// Quick feedback: the text goes with a log upload; a failure, or no answer
// within a minute, gives the text back.
class TestFastFeedbackDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void lineFeedsAreDroppedFromTheUpload();
    void resultLeavesTheBoxEmpty_data();
    void resultLeavesTheBoxEmpty();
    void otherUploadsAreIgnored();
    void textBoxAndDescriptionDrawnAsStyled();

private:
    QTextEdit* _text(FastFeedbackDialog& dialog) { return dialog.findChild<QTextEdit*>("tx_fd_content"); }
    QPushButton* _submit(FastFeedbackDialog& dialog) { return dialog.findChild<QPushButton*>("bt_up"); }
    void _answer(bool success)
    {
        // The spy has to exist before the result is fired, or a quick answer could be missed.
        // Waiting for it here means the adaptor has emitted the result by the time a passing call
        // returns.
        QSignalSpy results(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigUplogResult);
        m_sdk.fire(
            [success](IKorvSDKCallbacks& callbacks) {
                ZkLogUploadResult result;
                // 0 stands for success; 1 serves as the failing code.
                result.resultCode = success ? 0 : 1;
                callbacks.onLogUploadResult(result);
            },
            FakeKorvSdk::Thread::Foreign);
        QTRY_COMPARE(results.count(), 1);
    }
    QByteArray _uploaded() const
    {
        const QList<FakeKorvSdk::Request> uploads = m_sdk.requests(kLogUploadSlot);
        // The marker tells "nothing was sent" from "an empty text was sent", which the line feed
        // test expects.
        return uploads.isEmpty() ? QByteArray("<none>") : uploads.last().arguments.value(1).toByteArray();
    }

    FakeKorvSdk m_sdk;
};

void TestFastFeedbackDialog::initTestCase()
{
    // The fake goes in before init(), so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestFastFeedbackDialog::init()
{
    m_sdk.clearRequests();
}

void TestFastFeedbackDialog::lineFeedsAreDroppedFromTheUpload()
{
    FastFeedbackDialog dialog;
    QVERIFY(!_submit(dialog)->isEnabled());
    _text(dialog)->setPlainText(QStringLiteral("\n\n"));
    // The button goes by the raw text: two line feeds enable it, although nothing is left of them
    // in the upload.
    QVERIFY(_submit(dialog)->isEnabled());
    _submit(dialog)->click();
    QCOMPARE(_uploaded(), QByteArray(""));
    _answer(true);
    QTRY_VERIFY(!dialog.isUploading());

    // The box is still shut for the pause after a result, so the test opens it by hand instead of
    // waiting.
    _text(dialog)->setEnabled(true);
    _text(dialog)->setPlainText(QStringLiteral("first line\nsecond"));
    _submit(dialog)->click();
    QCOMPARE(_uploaded(), QByteArray("first linesecond"));
    // The second upload is still unanswered here: sending alone clears and shuts the box.
    QVERIFY(!_text(dialog)->isEnabled());
    QVERIFY(_text(dialog)->toPlainText().isEmpty());
    QVERIFY(!_submit(dialog)->isEnabled());
}

void TestFastFeedbackDialog::resultLeavesTheBoxEmpty_data()
{
    QTest::addColumn<bool>("success");
    QTest::newRow("uploaded") << true;
    QTest::newRow("failed") << false;
}

// Whatever the result, the sent text does not come back; the box opens again
// after the pause.
void TestFastFeedbackDialog::resultLeavesTheBoxEmpty()
{
    QFETCH(bool, success);
    FastFeedbackDialog dialog;
    _text(dialog)->setPlainText(QStringLiteral("slow\nvideo"));
    _submit(dialog)->click();
    _answer(success);
    QTRY_VERIFY(!dialog.isUploading());
    // Uploading ends before the box reopens, so this check must come ahead of the wait below.
    QVERIFY(!_text(dialog)->isEnabled());
    QTRY_VERIFY(_text(dialog)->isEnabled());
    QVERIFY(_text(dialog)->toPlainText().isEmpty());
    QVERIFY(!_submit(dialog)->isEnabled());
}

void TestFastFeedbackDialog::otherUploadsAreIgnored()
{
    FastFeedbackDialog dialog;
    _text(dialog)->setPlainText(QStringLiteral("kept"));
    // This dialog has sent nothing, so the failure belongs to some other upload and must not touch
    // its text.
    _answer(false);
    QCoreApplication::processEvents();
    QCOMPARE(_text(dialog)->toPlainText(), QStringLiteral("kept"));
    QVERIFY(_text(dialog)->isEnabled());
}

void TestFastFeedbackDialog::textBoxAndDescriptionDrawnAsStyled()
{
    FastFeedbackDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage picture = dialog.grab().toImage();
    // The text box's light grey inside its frame.
    QTextEdit* text = _text(dialog);
    const QPoint inside = text->mapTo(&dialog, QPoint(text->width() / 2, text->height() - 8));
    // The grabbed picture is in device pixels: at a ratio of 2, the point (100, 60) is read at
    // (200, 120).
    QCOMPARE(picture.pixelColor(inside * picture.devicePixelRatio()), QColor(248, 249, 250));
    // The description above it at 14 px.
    const auto* description = dialog.findChild<QLabel*>(QStringLiteral("lb_fd_desc"));
    QCOMPARE(description->font().pixelSize(), 14);
}

ZK_TEST_MAIN(TestFastFeedbackDialog)
#include "tst_fastfeedbackdialog.moc"
