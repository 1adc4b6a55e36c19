#include "app/ConfigurationManager.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/features/MeetingControlManager.h"
#include "meeting/features/TransLateAdapator.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareSource.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarButton.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/NoticeStripView.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "video/VideoCell.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using namespace KorvSDK;

namespace {
const int kTimeout = 15000;
// The host's ban and its lifting, after the call connects: time enough to
// share and switch annotation on first.
const int kBanMs = 5000;
const int kLiftMs = 8000;
// The sharing toolbar's annotate button.
const int kAnnotateSlot = 1;
// The two others of the design review leave one after the other, after the
// user has locked a tile.
const int kFirstLeaveMs = 5000;
const int kLastLeaveMs = 6500;
const int kLockMode = 8;
// The user is made interpreter before a third person joins.
const int kInterpreterMs = 300;
const int kLateJoinMs = 2500;

QJsonObject interpreterMeeting()
{
    const QJsonObject appointed{
        {"state", 1},
        {"languages", QJsonArray{QJsonObject{{"id", 1}, {"zh", "中文"}, {"en", "Chinese"}},
                                 QJsonObject{{"id", 2}, {"zh", "英语"}, {"en", "English"}}}},
        {"pair", QJsonArray{1, 2}},
        {"translator", true}};
    return QJsonObject{
        {"number", "90871"},
        {"title", "Interpreted review"},
        {"participants",
         QJsonArray{QJsonObject{{"displayName", "Alice Chen"}, {"callUri", "200001@mivolane.test"}},
                    QJsonObject{{"displayName", "Bob Li"},
                                {"callUri", "200002@mivolane.test"},
                                {"joinMs", kLateJoinMs}}}},
        {"events", QJsonArray{QJsonObject{{"atMs", kInterpreterMs}, {"interpretation", appointed}}}}};
}

QJsonObject scenario()
{
    QJsonObject changed =
        StartedClient::scenarioWithMeeting(QStringLiteral("90034"), [](QJsonObject& meeting) {
            QJsonArray events = meeting.value(QStringLiteral("events")).toArray();
            QJsonObject ban = events.at(0).toObject();
            ban.insert(QStringLiteral("atMs"), kBanMs);
            QJsonObject lift = events.at(1).toObject();
            lift.insert(QStringLiteral("atMs"), kLiftMs);
            meeting.insert(QStringLiteral("events"), QJsonArray{ban, lift});
        });
    QJsonArray meetings = changed.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        if (meeting.value(QStringLiteral("number")).toString() != QLatin1String("90002"))
            continue;
        QJsonObject erin = meeting.value(QStringLiteral("participants")).toArray().at(0).toObject();
        erin.insert(QStringLiteral("leaveMs"), kFirstLeaveMs);
        const QJsonObject frank{{"displayName", "Frank Wu"},
                                {"callUri", "200006@mivolane.test"},
                                {"colour", "#EF6C00"},
                                {"leaveMs", kLastLeaveMs}};
        meeting.insert(QStringLiteral("participants"), QJsonArray{erin, frank});
        meeting.remove(QStringLiteral("password"));
        meetings.replace(i, meeting);
    }
    meetings.append(interpreterMeeting());
    changed.insert(QStringLiteral("meetings"), meetings);
    return changed;
}
} // namespace

// The meeting window driven by the stand-in service's scenario: the host's
// ban on annotation over the user's own shared screen, a locked tile when
// everybody else leaves, the count of an interpreter in the sign-on edition,
// and the ends and results of the host's interactive tools.
class TestMeetingStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    // Before the other shares: the adaptor takes a share left running in an earlier meeting for running still.
    void shareAsksNoLayoutForPeopleWithoutCells();
    void hostBanStopsRunningAnnotationAndGreysTheButton();
    void lockedTileUnlocksWhenEverybodyElseLeaves();
    void interpreterCountsTheirOwnCell();
    void toolEndsAndResultsReachTheAlerts();

private:
    // prepare sees the window before it calls.
    void _join(const QString& number, const std::function<void(MeetingWindow*)>& prepare = {});

    QTemporaryDir m_folder;
    MeetingWindow* m_window = nullptr;
};

void TestMeetingStandIn::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario()).toJson());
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

void TestMeetingStandIn::cleanup()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    QSignalSpy states(adaptor, &KorvSdkAdaptor::sigConfStateChanged);
    adaptor->dropCall();
    QTRY_VERIFY_WITH_TIMEOUT(
        !states.isEmpty() && states.last().value(0).value<ZkCallStateInfo>().callState == 1, kTimeout);
    delete m_window;
    m_window = nullptr;
    qunsetenv("ZK_EDITION");
}

void TestMeetingStandIn::cleanupTestCase()
{
    KorvSdkAdaptor::getInstance()->shutdown();
}

void TestMeetingStandIn::_join(const QString& number, const std::function<void(MeetingWindow*)>& prepare)
{
    QSignalSpy states(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigConfStateChanged);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->resize(1280, 760);
    m_window->show();
    if (prepare)
        prepare(m_window);
    m_window->makeCall(number, QStringLiteral("Demo User"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    QTRY_VERIFY_WITH_TIMEOUT(
        !states.isEmpty() && states.last().value(0).value<ZkCallStateInfo>().callState == 0, kTimeout);
}

void TestMeetingStandIn::hostBanStopsRunningAnnotationAndGreysTheButton()
{
    _join(QStringLiteral("90034"));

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
}

void TestMeetingStandIn::lockedTileUnlocksWhenEverybodyElseLeaves()
{
    _join(QStringLiteral("90002"));
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    MeetingLayout* layout = m_window->meetingLayout();
    const auto frankTile = [layout]() -> VideoCell* {
        for (VideoCell* cell : layout->videoCells(true)) {
            if (qstrcmp(cell->getVideoInfo().callUri.c_str(), "200006@mivolane.test") == 0)
                return cell;
        }
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(frankTile(), kTimeout);
    VideoCell* frank = frankTile();
    QTest::mouseDClick(m_window, Qt::LeftButton, Qt::NoModifier,
                       m_window->mapFromGlobal(frank->mapToGlobal(frank->rect().center())));
    QVERIFY2(layout->currentLayoutMode() == kLockMode, "the others left before the tile was locked");
    QVERIFY(NoticeStripView::shows(m_window->notifyWidget(), QStringLiteral("主屏已锁定")));

    // Erin leaves: Frank is still there and his tile stays locked.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->concerns().participantCount(), 2, kTimeout);
    QCOMPARE(layout->currentLayoutMode(), kLockMode);

    // Frank leaves too: the user alone, nothing is left to lock on.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->concerns().participantCount(), 1, kTimeout);
    QVERIFY(layout->currentLayoutMode() != kLockMode);
    QVERIFY(!NoticeStripView::shows(m_window->notifyWidget(), QStringLiteral("主屏已锁定")));
}

void TestMeetingStandIn::interpreterCountsTheirOwnCell()
{
    qputenv("ZK_EDITION", "yolm");
    QVERIFY(ConfigurationManager::isYolmLogin());
    QSignalSpy appointed(Translate::TransLateAdapator::getInstance(),
                         &Translate::TransLateAdapator::sigTranslationChanged);
    _join(QStringLiteral("90871"));
    QTRY_VERIFY_WITH_TIMEOUT(!appointed.isEmpty(), kTimeout);
    QVERIFY(Translate::TransLateAdapator::getInstance()->getTranslation().isTranslator);
    QVERIFY2(m_window->concerns().participantCount() <= 3, "Bob joined before the user was made interpreter");

    // Bob joins: the service shows the user, Alice and Bob; the interpreter's own cell makes four.
    QTRY_COMPARE_WITH_TIMEOUT(m_window->concerns().participantCount(), 4, kTimeout);
}

void TestMeetingStandIn::toolEndsAndResultsReachTheAlerts()
{
    std::unique_ptr<QSignalSpy> alerts;
    _join(QStringLiteral("90072"), [&alerts](MeetingWindow* window) {
        alerts.reset(new QSignalSpy(window->concerns().speaking().meetingControlManager(),
                                    &MeetingControlManager::sigShowMeetingControlAlert));
    });
    MeetingSpeakingController& speaking = m_window->concerns().speaking();
    const auto shownAlert = [&speaking]() -> ZkDialog* {
        ZkDialog* alert = speaking.meetingControlAlert();
        return alert && alert->isVisible() ? alert : nullptr;
    };
    const auto endOf = [](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
    };

    // The quiz's result is published: the user puts its alert aside into the hint.
    QTRY_VERIFY_WITH_TIMEOUT(shownAlert() && shownAlert()->form()->lb_subTitle_p1->text() ==
                                                 QStringLiteral("主持人公布答题结果："),
                             kTimeout);
    MeetingNotifyWidget* strip = m_window->notifyWidget();
    shownAlert()->findChildren<ZkDialogButton*>().first()->click();
    QTRY_VERIFY2(NoticeStripView::shows(strip, QStringLiteral("答题结果公布中")),
                 qPrintable(NoticeStripView::texts(strip).join(QLatin1Char('|'))));

    // Its withdrawal takes the hint away; the co-host right withdrawn comes last.
    QTRY_VERIFY_WITH_TIMEOUT(!NoticeStripView::shows(strip, QStringLiteral("答题结果公布中")), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(shownAlert() && shownAlert()->form()->lb_subTitle_p1->text() == QStringLiteral("联席主持人"),
                             kTimeout);
    QCOMPARE(shownAlert()->form()->lb_msg_p1->text(), QStringLiteral("主持人已收回了您的联席主持人权限"));

    // Every alert the service's announcements made, in their order.
    struct Expected
    {
        MeetingControlAlertType type;
        QString subTitle;
        QString message;
    };
    const QVector<Expected> expected{
        {MeetingControlAlertEvaluationStarted, QStringLiteral("主持人邀请您评价本次会议："),
         QStringLiteral("请点击下方按钮，完成评价。")},
        {MeetingControlAlertEvaluationEnded, QStringLiteral("评价已结束"), QStringLiteral("主持人结束了评价")},
        {MeetingControlAlertQuizResult, QStringLiteral("主持人公布答题结果："),
         QStringLiteral("请点击下方按钮，查看答题结果。")},
        {MeetingControlAlertVoteStarted, QStringLiteral("主持人发起投票："), QStringLiteral("请点击下方按钮，完成投票")},
        {MeetingControlAlertVoteEnded, QStringLiteral("投票已结束"), endOf(1767226509000)},
        {MeetingControlAlertVoteEnded, QStringLiteral("主持人公布投票结果"),
         QStringLiteral("请点击下方按钮，查看投票结果。")},
        {MeetingControlAlertSignInEnded, QStringLiteral("签到已结束："), endOf(1767227109000)},
        {MeetingControlAlertCoHost, QStringLiteral("联席主持人"), QStringLiteral("主持人已收回了您的联席主持人权限")},
    };
    QCOMPARE(alerts->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const MeetingControlDialogInfo info = alerts->at(i).at(0).value<MeetingControlDialogInfo>();
        QCOMPARE(alerts->at(i).at(2).value<MeetingControlAlertType>(), expected.at(i).type);
        QCOMPARE(info.subTitle, expected.at(i).subTitle);
        QVERIFY2(info.informativeText.contains(expected.at(i).message), qPrintable(info.informativeText));
    }
}

// In 90086 three people dialled in by telephone count in the totals but have
// no cell: only the user is shown, so starting a share asks no layout of the
// meeting window's own; the first request is the floating window's.
void TestMeetingStandIn::shareAsksNoLayoutForPeopleWithoutCells()
{
    _join(QStringLiteral("90086"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->confState().peopleCount(), 4, kTimeout);
    QCOMPARE(m_window->concerns().participantCount(), 1);

    QFile log(QDir(m_folder.path()).filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.readAll();
    m_window->toolBarClickEvent(ZkToolBarButton::ButtonShare);
    ZkShareSelectionWidget* chooser = m_window->concerns().share().chooser().shareSelectionWidget();
    QVERIFY(chooser);
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    screen.name = QGuiApplication::primaryScreen()->name();
    emit chooser->onShareClick(screen);
    QString shared;
    QTRY_VERIFY2_WITH_TIMEOUT(m_window->concerns().shareToolbar(), qPrintable(shared += QString::fromUtf8(log.readAll())),
                              kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT((shared += QString::fromUtf8(log.readAll())).contains(QLatin1String("changeLayout")),
                             kTimeout);
    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral("rtcsdk: changeLayout windows=\\d+ modes=([\\d,]+)")).match(shared);
    QVERIFY2(first.hasMatch(), qPrintable(shared));
    QCOMPARE(first.captured(1), QStringLiteral("10"));
    // Stopped here, so that the next meeting starts without one.
    m_window->onCloseShare(0);
    QTRY_VERIFY_WITH_TIMEOUT(!KorvSdkAdaptor::getInstance()->isContentSharing(), kTimeout);
}

ZK_TEST_MAIN(TestMeetingStandIn)
#include "tst_meetingstandin.moc"
