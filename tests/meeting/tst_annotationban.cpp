#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareSource.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarButton.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ZkMeetingWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;

namespace {
const int kTimeout = 15000;
// The host's ban and its lifting, after the call connects: time enough to
// share and switch annotation on first.
const int kBanMs = 5000;
const int kLiftMs = 8000;
// The sharing toolbar's annotate button.
const int kAnnotateSlot = 1;
} // namespace

// The host's ban on annotation as the stand-in service sends it, in the
// meeting window of a user who annotates their own shared screen.
class TestAnnotationBan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void hostBanStopsRunningAnnotationAndGreysTheButton();

private:
    QTemporaryDir m_folder;
    MeetingWindow* m_window = nullptr;
};

void TestAnnotationBan::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QJsonObject scenario = StartedClient::scenarioWithMeeting(QStringLiteral("90034"), [](QJsonObject& meeting) {
        QJsonArray events = meeting.value(QStringLiteral("events")).toArray();
        QJsonObject ban = events.at(0).toObject();
        ban.insert(QStringLiteral("atMs"), kBanMs);
        QJsonObject lift = events.at(1).toObject();
        lift.insert(QStringLiteral("atMs"), kLiftMs);
        meeting.insert(QStringLiteral("events"), QJsonArray{ban, lift});
    });
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario).toJson());
    file.close();
    qputenv("ZK_RTCSDK_SCENARIO", QFile::encodeName(path));

    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor->init(configs), 0);
    QSignalSpy login(adaptor, &KorvSdkAdaptor::sigLoginResult);
    adaptor->login("demo@mivolane.test", "Demo-2024!", false);
    QTRY_VERIFY_WITH_TIMEOUT(!login.isEmpty(), kTimeout);
}

void TestAnnotationBan::cleanupTestCase()
{
    delete m_window;
    KorvSdkAdaptor::getInstance()->shutdown();
}

void TestAnnotationBan::hostBanStopsRunningAnnotationAndGreysTheButton()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    QSignalSpy states(adaptor, &KorvSdkAdaptor::sigConfStateChanged);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->resize(1280, 760);
    m_window->show();
    m_window->makeCall(QStringLiteral("90034"), QStringLiteral("Demo User"), QString(), false, false, QString(),
                       QString(), ZkCallMode(0));
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().value(0).value<ZkCallStateInfo>().callState == 0,
                             kTimeout);

    // The user shares their screen and switches annotation on from the sharing toolbar.
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    QVERIFY(chooser);
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    screen.name = QGuiApplication::primaryScreen()->name();
    emit chooser->onShareClick(screen);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->concerns().shareToolbar(), kTimeout);
    ShareToolbar* toolbar = m_window->concerns().shareToolbar();
    ShareToolbarButton* annotate = toolbar->buttonAt(kAnnotateSlot);
    QVERIFY(annotate);
    QCOMPARE(annotate->buttonType(), STBTypeAnnotate);
    MeetingAnnotation* annotation = m_window->concerns().annotationState();
    QVERIFY2(!annotation->disabled(), "the ban came before the user could annotate");
    emit toolbar->eventReport(ShareEventAnnotate);
    QVERIFY(annotation->annotationOn());

    // The host's ban stops the running annotation and greys the button at once.
    QTRY_VERIFY_WITH_TIMEOUT(annotation->disabled(), kTimeout);
    QVERIFY(!annotation->annotationOn());
    QCOMPARE(annotate->currentEvent(), STBEventDisabled);

    // Lifted: the button can be pressed again, and annotation stays off until it is.
    QTRY_VERIFY_WITH_TIMEOUT(!annotation->disabled(), kTimeout);
    QVERIFY(annotate->currentEvent() != STBEventDisabled);
    QVERIFY(!annotation->annotationOn());

    adaptor->dropCall();
}

ZK_TEST_MAIN(TestAnnotationBan)
#include "tst_annotationban.moc"
