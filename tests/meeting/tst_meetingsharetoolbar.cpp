#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareSource.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarButton.h"
#include "share/ShareToolbarInfoWidget.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;

namespace {
ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90001");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Weekly sync");
    if (state == 0)
        info.text9 = ZkString("meeting-1");
    return info;
}

int count(const ZkTest::FakeKorvSdk& sdk, const char* name)
{
    int n = 0;
    for (const auto& request : sdk.requests()) {
        if (request.name == name)
            ++n;
    }
    return n;
}
} // namespace

// The meeting window's side of the sharing toolbar and the floating window:
// shown when a screen share starts, answering the toolbar's reports, gone on stop.
class TestMeetingShareToolbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void screenShareMinimisesAndShowsToolbarAndFloatingWindow();
    void pauseAndResumeFromTheToolbar();
    void stopRemovesEverything();
    void hangUpLeavesTheWindowMinimised();
    void restoreButtonBringsTheWindowBack();
    void annotateAndLocalRecordingCodes();

private:
    MeetingWindow* _sharingScreen();

    ZkTest::FakeKorvSdk m_sdk;
    MeetingWindow* m_window = nullptr;
};

void TestMeetingShareToolbar::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
}

void TestMeetingShareToolbar::init()
{
    m_sdk.clearRequests();
}

void TestMeetingShareToolbar::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

MeetingWindow* TestMeetingShareToolbar::_sharingScreen()
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    emit adaptor->sigConfStateChanged(callState(2));
    emit adaptor->sigConfStateChanged(callState(0));
    m_window->show();
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->shareSelectionWidget();
    if (!chooser)
        return nullptr;
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    screen.name = QGuiApplication::primaryScreen()->name();
    emit chooser->onShareClick(screen);
    emit adaptor->sigContentStateChanged(ZkContentState(1));
    return m_window;
}

void TestMeetingShareToolbar::screenShareMinimisesAndShowsToolbarAndFloatingWindow()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->shareToolbar());
    ShareToolbar* toolbar = window->shareToolbar();
    QTRY_VERIFY(toolbar->isVisible());
    QTRY_VERIFY(window->isMinimized());
    ShareScreen_SuspendedWindow* floating = window->floatingShareWindow();
    QVERIFY(floating);
    QTRY_VERIFY(floating->isVisible());

    // The SDK was asked to lay one stream into the floating window: layout mode 10 with its id.
    bool asked = false;
    for (const auto& request : m_sdk.requests()) {
        if (request.name != "changeLayout")
            continue;
        for (const QVariant& entry : request.arguments.value(0).toList()) {
            const QVariantList fields = entry.toList();
            if (fields.value(1).toInt() == 10 && fields.value(0).toByteArray() == QByteArray::number(qulonglong(floating->winId())))
                asked = true;
        }
    }
    QVERIFY(asked);

    // Toolbar top centre; floating window in the bottom-right corner after its first show.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(toolbar->geometry().center().x() / 2, available.center().x() / 2);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTRY_COMPARE(floating->pos(), ShareScreen_SuspendedWindow::cornerFor(screen, floating->size(), 20, 100));
    QCOMPARE(toolbar->infoWidget()->meetingNumberLabel()->text(), QStringLiteral("90001"));
}

void TestMeetingShareToolbar::pauseAndResumeFromTheToolbar()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->shareToolbar());
    ShareToolbar* toolbar = window->shareToolbar();
    m_sdk.clearRequests();
    QTest::mousePress(toolbar->infoWidget()->pauseButton(), Qt::LeftButton);
    QCOMPARE(count(m_sdk, "pauseContentCapture"), 1);
    QTest::mousePress(toolbar->infoWidget()->pauseButton(), Qt::LeftButton);
    QCOMPARE(count(m_sdk, "resumeContentCapture"), 1);
}

void TestMeetingShareToolbar::stopRemovesEverything()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->shareToolbar());
    QPointer<ShareToolbar> toolbar = window->shareToolbar();
    QTest::mousePress(toolbar->infoWidget()->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(!toolbar);
    QVERIFY(!window->shareToolbar());
    QVERIFY(!window->floatingShareWindow()->isVisible());
    QTRY_VERIFY(!window->isMinimized());
}

void TestMeetingShareToolbar::hangUpLeavesTheWindowMinimised()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->shareToolbar());
    QTRY_VERIFY(window->isMinimized());
    QPointer<ShareToolbar> toolbar = window->shareToolbar();
    toolbar->enableIM(true);
    toolbar->moreWidget()->optionButton(ShareMoreHangUp)->click();
    QTRY_VERIFY(!toolbar);
    QVERIFY(window->isMinimized());
}

void TestMeetingShareToolbar::restoreButtonBringsTheWindowBack()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    ShareScreen_SuspendedWindow* floating = window->floatingShareWindow();
    QVERIFY(floating);
    QTRY_VERIFY(floating->isVisible());
    emit floating->onshow();
    QTRY_VERIFY(!window->isMinimized());
}

void TestMeetingShareToolbar::annotateAndLocalRecordingCodes()
{
    MeetingWindow* window = _sharingScreen();
    QVERIFY(window);
    QTRY_VERIFY(window->shareToolbar());
    ShareToolbar* toolbar = window->shareToolbar();
    m_sdk.clearRequests();

    // 2 switches annotation over what is shared, and off again.
    emit toolbar->eventReport(ShareEventAnnotate);
    QVERIFY(window->annotationState()->annotationOn());
    QCOMPARE(count(m_sdk, "startAnnotation"), 1);
    emit toolbar->eventReport(ShareEventAnnotate);
    QVERIFY(!window->annotationState()->annotationOn());

    // 256 and 257 start and stop local recording under a fresh 32-digit id.
    emit toolbar->eventReport(ShareEventStartLocalRecord);
    QCOMPARE(count(m_sdk, "startLocalRecord"), 1);
    QString recordId;
    for (const auto& request : m_sdk.requests()) {
        if (request.name == "startLocalRecord")
            recordId = request.arguments.value(0).toString();
    }
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(recordId).hasMatch(), qPrintable(recordId));
    emit toolbar->eventReport(ShareEventStopLocalRecord);
    QCOMPARE(count(m_sdk, "stopLocalRecord"), 1);
}

ZK_TEST_MAIN(TestMeetingShareToolbar)
#include "tst_meetingsharetoolbar.moc"
