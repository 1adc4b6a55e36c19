#include "meeting/MeetingCloudRecording.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/recordFinishNotice.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kStartCloudRecordSlot = 156;
constexpr int kStopCloudRecordSlot = 157;
constexpr int kDropCallSlot = 52;

ZkCallStateInfo connectedState(const char* remote)
{
    ZkCallStateInfo info;
    info.callState = 0;
    info.remoteNumber = ZkString(remote);
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    info.text9 = ZkString("meeting-1");
    return info;
}

template <typename T> T* visibleTopLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<T*>(widget);
    return nullptr;
}

QString noticeText()
{
    auto* notice = visibleTopLevel<recordFinishNotice>(QStringLiteral("recordFinishNotice"));
    return notice ? notice->description() : QString();
}
} // namespace

// Cloud recording from the meeting window: the record button follows the
// SDK's states, the result notices, and leaving while the user records.
class TestMeetingRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statesSetTheRecordButton_data();
    void statesSetTheRecordButton();
    void endedRecordingShowsItsNotice_data();
    void endedRecordingShowsItsNotice();
    void errorResultsToastAndReleaseTheButton();
    void configurationWithoutRecordingRefusesClicks();
    void leavingAloneStopsTheOwnRecording();
    void leavingBeforeTheStartIsConfirmedStartsNothing();
    void leavingWithOthersAsksFirst();

private:
    MeetingWindow* _connected();
    void _setClientConfig(bool cloudRecord);
    ZkToolBarButton* _recordButton() const;

    FakeKorvSdk m_sdk;
    QPointer<MeetingWindow> m_window;
};

void TestMeetingRecording::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingRecording::init()
{
    _setClientConfig(true);
    m_sdk.clearRequests();
}

void TestMeetingRecording::cleanup()
{
    delete m_window;
}

void TestMeetingRecording::_setClientConfig(bool cloudRecord)
{
    m_sdk.fire(
        [cloudRecord](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            config.ui.switchesA[ZkUICustomizationInfo::CloudRecord] = cloudRecord;
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Calling);
    QTRY_COMPARE(KorvSdkAdaptor::getInstance()->isShowCloudRecord(), cloudRecord);
}

MeetingWindow* TestMeetingRecording::_connected()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(connectedState("90001"));
    m_window->show();
    m_sdk.clearRequests();
    return m_window;
}

ZkToolBarButton* TestMeetingRecording::_recordButton() const
{
    return m_window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonRecord);
}

void TestMeetingRecording::statesSetTheRecordButton_data()
{
    QTest::addColumn<bool>("clickFirst");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    const QString start = QStringLiteral("开始录制");
    const QString stop = QStringLiteral("停止录制");
    QTest::newRow("nothing yet") << false << QList<int>() << start << true;
    QTest::newRow("own click") << true << QList<int>() << stop << true;
    QTest::newRow("own confirmed") << true << QList<int>{1} << stop << true;
    QTest::newRow("another records") << false << QList<int>{2} << start << false;
    QTest::newRow("idle") << false << QList<int>{2, 3} << start << true;
    QTest::newRow("running after own start") << true << QList<int>{1, 4} << stop << true;
    QTest::newRow("running after another's start") << false << QList<int>{2, 4} << start << false;
    QTest::newRow("refused") << true << QList<int>{5} << start << false;
    QTest::newRow("ended") << true << QList<int>{1, 0} << start << true;
    QTest::newRow("unknown state") << false << QList<int>{2, 9} << start << true;
}

void TestMeetingRecording::statesSetTheRecordButton()
{
    QFETCH(bool, clickFirst);
    QFETCH(QList<int>, states);
    _connected();
    if (clickFirst) {
        _recordButton()->click();
        QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    }
    for (int state : states)
        emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(state), 0, QString());
    QTEST(_recordButton()->text(), "text");
    QTEST(_recordButton()->isEnabled(), "enabled");
}

void TestMeetingRecording::endedRecordingShowsItsNotice_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("notice");
    QTest::newRow("finished") << QList<int>{1} << 0 << QString()
                              << QStringLiteral("录制完成，录制视频已保存到云会议室管理员的文件夹中");
    QTest::newRow("ended while idle") << QList<int>() << 0 << QString()
                                      << QStringLiteral("云会议室存储空间已满，不能再发起录制");
    QTest::newRow("3903") << QList<int>{3} << 3903 << QString() << QStringLiteral("云会议室不属于任何企业，无法录制");
    QTest::newRow("3904") << QList<int>{3} << 3904 << QString() << QStringLiteral("录制的存储空间已满，您无法开始录制");
    QTest::newRow("unknown") << QList<int>{3} << 77 << QString() << QStringLiteral("未知原因，无法发起录制");
    QTest::newRow("reason wins") << QList<int>{1} << 3901 << QStringLiteral("<b>service text</b>")
                                 << QStringLiteral("<b>service text</b>");
}

void TestMeetingRecording::endedRecordingShowsItsNotice()
{
    QFETCH(QList<int>, before);
    QFETCH(int, error);
    QFETCH(QString, reason);
    MeetingWindow* window = _connected();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    for (int state : before)
        emit sdk->sigRecvCloudRecordResponse(ZkCloudRecordState(state), 0, QString());
    emit sdk->sigRecvCloudRecordResponse(ZkCloudRecordState(0), error, reason);
    QTEST(noticeText(), "notice");
    auto* notice = visibleTopLevel<recordFinishNotice>(QStringLiteral("recordFinishNotice"));
    QCOMPARE(notice->findChild<QLabel*>(QStringLiteral("label_description"))->textFormat(), Qt::PlainText);
    // Centred under the title bar; gone after three ticks of the duration.
    QVERIFY(qAbs(notice->x() + notice->width() / 2 - window->mapToGlobal(QPoint(window->width() / 2, 0)).x()) <= 1);
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 10000);
}

void TestMeetingRecording::errorResultsToastAndReleaseTheButton()
{
    _connected();
    _recordButton()->click();
    ZkBaseResult result;
    result.resultCode = 3903;
    emit KorvSdkAdaptor::getInstance()->sigRecordErrorResponse(result);
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    QCOMPARE(toast->label()->text(), QStringLiteral("云会议室不属于任何单位，无法录制"));
    QCOMPARE(_recordButton()->text(), QStringLiteral("开始录制"));

    // The host's ban and a withdrawn permission disable the button.
    ZkConfMgmtInfo order;
    order.recordingDisabled = true;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(order);
    QVERIFY(!_recordButton()->isEnabled());
    order.recordingDisabled = false;
    emit KorvSdkAdaptor::getInstance()->sigConfMgmtChanged(order);
    QVERIFY(_recordButton()->isEnabled());
    emit KorvSdkAdaptor::getInstance()->sigCloudRecordPermissionChanged(false);
    QVERIFY(!_recordButton()->isEnabled());
    emit KorvSdkAdaptor::getInstance()->sigCloudRecordPermissionChanged(true);
    QVERIFY(_recordButton()->isEnabled());
}

void TestMeetingRecording::configurationWithoutRecordingRefusesClicks()
{
    _connected();
    QVERIFY(_recordButton()->isEnabled());
    _setClientConfig(false);
    QTRY_VERIFY(!_recordButton()->isEnabled());
    // Even a click that reaches the window starts nothing.
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonRecord);
    QVERIFY(m_sdk.requests(kStartCloudRecordSlot).isEmpty());
}

void TestMeetingRecording::leavingAloneStopsTheOwnRecording()
{
    _connected();
    _recordButton()->click();
    emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(1), 0, QString());
    m_window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonHangup)->click();
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QVERIFY(!visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog")));
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
}

void TestMeetingRecording::leavingBeforeTheStartIsConfirmedStartsNothing()
{
    // The SDK has not answered the start: the last state is still "ended".
    _connected();
    _recordButton()->click();
    m_window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonHangup)->click();
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
}

void TestMeetingRecording::leavingWithOthersAsksFirst()
{
    _connected();
    ZkConfInfo info;
    info.totalEndpoints = 3;
    info.totalPeople = 3;
    info.peopleShown = 3;
    emit KorvSdkAdaptor::getInstance()->sigConfMemberChanged(info);
    _recordButton()->click();
    emit KorvSdkAdaptor::getInstance()->sigRecvCloudRecordResponse(ZkCloudRecordState(1), 0, QString());
    m_window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonHangup)->click();
    ZkDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = visibleTopLevel<ZkDialog>(QStringLiteral("StopRecordOnLeaveDialog"))));
    QVERIFY(m_sdk.requests(kStopCloudRecordSlot).isEmpty());
    QVERIFY(m_sdk.requests(kDropCallSlot).isEmpty());

    auto buttonNamed = [dialog](const QString& text) -> ZkDialogButton* {
        for (ZkDialogButton* button : dialog->findChildren<ZkDialogButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    };
    buttonNamed(QStringLiteral("暂不退会"))->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_sdk.requests(kStopCloudRecordSlot).isEmpty());

    m_window->toolBarController()->toolBar()->button(ZkToolBarButton::ButtonHangup)->click();
    QTRY_VERIFY(dialog->isVisible());
    buttonNamed(QStringLiteral("停止录制并退会"))->click();
    QCOMPARE(m_sdk.requests(kStopCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kStartCloudRecordSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kDropCallSlot).size(), 1);
}

ZK_TEST_MAIN(TestMeetingRecording)
#include "tst_meetingrecording.moc"
