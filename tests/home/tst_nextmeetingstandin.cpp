#include "home/HomeWidget.h"
#include "home/JoinMeetingPage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ZkMeetingWindow.h"

#include "ui_JoinMeetingPage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kTimeout = 10000;
constexpr qint64 kStartsInMs = 3600LL * 1000;
constexpr qint64 kLastsMs = 1800LL * 1000;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

// What the stand-in service tells the home window about meetings ahead: the
// next scheduled meeting on the join page, and an invitation into a meeting.
class TestNextMeetingStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void joinPageShowsTheNextMeeting();
    void invitationIntoAMeetingPlacesTheCall();

private:
    QString _sdkLog() const;

    QTemporaryDir m_folder;
};

void TestNextMeetingStandIn::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QJsonObject account{{"account", "ann@mivolane.test"},
                              {"password", "Ann-2024!"},
                              {"userId", 700002},
                              {"displayName", "Ann"},
                              {"callUri", "700002@t"},
                              {"meetingRoom", QJsonObject{{"number", "95556"}, {"displayName", "Ann's room"}}}};
    const QJsonObject scenario{
        {"accounts", QJsonArray{account}},
        {"meetings", QJsonArray{QJsonObject{{"number", "90002"}}}},
        // A reminder long after the test: the meeting it names is the next one.
        {"reminders", QJsonArray{QJsonObject{{"atMs", 600000},
                                             {"title", "Weekly review"},
                                             {"number", "90001"},
                                             {"scheduleId", "evt-42"},
                                             {"startsInMs", double(kStartsInMs)},
                                             {"durationMs", double(kLastsMs)}}}},
        // Late enough that the join page's checks come first.
        {"meetingInvitations", QJsonArray{QJsonObject{{"atMs", 3000}, {"number", "90002"}, {"displayName", "Carol"}}}}};
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario).toJson());
    file.close();
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());

    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestNextMeetingStandIn::cleanupTestCase()
{
    ZkTest::deleteHomeAndMeetingWindows();
    adaptor()->shutdown();
}

void TestNextMeetingStandIn::joinPageShowsTheNextMeeting()
{
    JoinMeetingPage page(nullptr);
    page.show();
    Ui::JoinMeetingPage* form = page.form();
    QSignalSpy latest(adaptor(), &KorvSdkAdaptor::sigLatestMeeting);

    // Nobody signed in: the service has no meeting to offer.
    adaptor()->requestingTheLatestMeetingInterFace();
    QTRY_COMPARE_WITH_TIMEOUT(latest.count(), 1, kTimeout);
    QCoreApplication::processEvents();
    QVERIFY(form->scheduleView->isHidden());

    adaptor()->login("ann@mivolane.test", "Ann-2024!", false);
    QTRY_COMPARE_WITH_TIMEOUT(adaptor()->getUserId(), 700002LL, kTimeout);
    adaptor()->requestingTheLatestMeetingInterFace();
    QTRY_COMPARE_WITH_TIMEOUT(latest.count(), 2, kTimeout);
    QTRY_VERIFY(form->scheduleView->isVisible());
    QCOMPARE(form->confNameLabel->text(), QStringLiteral("Weekly review"));
    const qint64 start = latest.last().first().value<KorvSDK::ZkTheLatestMeetingResult>().value;
    const QDateTime begins = QDateTime::fromMSecsSinceEpoch(start);
    const QDateTime ends = QDateTime::fromMSecsSinceEpoch(start + kLastsMs);
    QString during = begins.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + QStringLiteral(" ~ ")
                     + ends.toString(QStringLiteral("HH:mm"));
    if (begins.daysTo(ends) > 0)
        during += QStringLiteral("+1");
    QCOMPARE(form->confDuringLabel->text(), during);

    QSignalSpy starts(&page, &JoinMeetingPage::sigMeetingStart);
    form->confEnterBtn->click();
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.first().at(0).toString(), QStringLiteral("90001"));
    QCOMPARE(starts.first().at(1).toString(), QStringLiteral("evt-42"));
}

void TestNextMeetingStandIn::invitationIntoAMeetingPlacesTheCall()
{
    // The invitation comes a few seconds after a sign-in. On a busy machine
    // the first sign-in's invitation can arrive before a home window exists
    // to answer it, so the home window is built first and the account signs
    // in again: that sign-in's invitation finds it.
    QTRY_COMPARE_WITH_TIMEOUT(adaptor()->getUserId(), 700002LL, kTimeout);
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    adaptor()->logout();
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty()
                                 && states.last().at(0).value<KorvSDK::ZkLoginState>() == KorvSDK::ZkLoginStateLoggedOut,
                             kTimeout);
    auto* home = new HomeWidget(nullptr);
    home->show();
    QSignalSpy invited(adaptor(), &KorvSdkAdaptor::sigInvitedToMeeting);
    adaptor()->login("ann@mivolane.test", "Ann-2024!", false);
    QTRY_VERIFY_WITH_TIMEOUT(!invited.isEmpty(), kTimeout);
    QCOMPARE(invited.last().at(0).toString(), QStringLiteral("90002"));
    QCOMPARE(invited.last().at(1).toString(), QStringLiteral("Carol"));
    // The home window gives way to a meeting window that joins the meeting.
    QTRY_VERIFY_WITH_TIMEOUT(home->meetingWindow(), kTimeout);
    QVERIFY(!home->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(_sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90002")), kTimeout);
}

QString TestNextMeetingStandIn::_sdkLog() const
{
    QFile file(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

ZK_TEST_MAIN(TestNextMeetingStandIn)
#include "tst_nextmeetingstandin.moc"
