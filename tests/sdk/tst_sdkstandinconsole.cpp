#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Milliseconds, for the signal waits as well as for each wait on the socket.
const int kTimeout = 10000;
const QString kKey = QStringLiteral("standin-console-key");

// One roster entry as the tests need it. The rosters map a call address such as "302@t" to it.
struct Person {
    QString name;
    bool muted = false;
};
} // namespace

// The host console of the stand-in service, driven as its page's buttons
// drive it: the meeting's people listed, everyone muted and let speak again,
// someone renamed, the user renamed, the waiting room admitted. Each order
// reaches the client as the service's callbacks.
class TestSdkStandInConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void consoleListsAndOrders();
    void heldUserIsAdmitted();

private:
    QJsonObject _scenario() const;
    // The page at `pathAndQuery` on the stand-in's page server.
    QString _get(const QString& pathAndQuery) const;
    // `more` is appended as it stands, so it has to start with "&" and be percent-encoded already.
    QString _order(const QString& order, const QString& number, const QString& more = QString()) const;
    void _call(const QString& number);

    QTemporaryDir m_folder;
    QString m_origin;
    QObject m_receiver;
    // One complete roster per signal, the newest last, so the tests look at last() for the present
    // state.
    QList<QMap<QString, Person>> m_rosters;
    QList<ZkConfMgmtInfo> m_orders;
    // The number of people waiting, as each member signal reported it. A test that looks for a
    // count already seen has to clear the list first.
    QList<int> m_onHold;
    QList<int> m_states;
    QStringList m_joins;
};

// Builds two meetings. In 93201 the user gets in directly while Cara waits; in 93202 the user is
// the one held. Cara's name contains markup, so the pages have to escape it to show it as text.
QJsonObject TestSdkStandInConsole::_scenario() const
{
    const QJsonArray people{QJsonObject{{"displayName", "Alice Chen"}, {"callUri", "301@t"}},
                            QJsonObject{{"displayName", "Bob Li"}, {"callUri", "302@t"}}};
    return QJsonObject{
        {"accounts", QJsonArray{QJsonObject{{"account", "guest@mivolane.test"},
                                            {"password", "Guest-2024!"},
                                            {"userId", 500091},
                                            {"displayName", "Guest"},
                                            {"callUri", "500091@t"}}}},
        {"calls",
         QJsonObject{{"delaysMs", QJsonObject{{"connecting", 20}, {"connected", 40}, {"disconnected", 20}}}}},
        {"webPages", QJsonObject{{"port", 0}}},
        {"meetings",
         QJsonArray{QJsonObject{{"number", "93201"},
                                {"chairman", "301@t"},
                                {"participants",
                                 QJsonArray{people[0], people[1],
                                            QJsonObject{{"displayName", "<i>Cara</i>"},
                                                        {"callUri", "303@t"},
                                                        {"waitingRoom", true}}}},
                                {"events", QJsonArray{QJsonObject{{"atMs", 0}, {"waitingRoomCount", 2}}}}},
                    QJsonObject{{"number", "93202"},
                                {"chairman", "301@t"},
                                {"participants", people},
                                {"waitingRoom", QJsonObject{{"admitAtMs", 600000}, {"waitingCount", 3}}}}}}};
}

void TestSdkStandInConsole::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(_scenario()).toJson());
    file.close();
    // Set before init(), with the scenario file already written and closed, so that the library
    // can find it when it starts.
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());
    KorvSdkMetaTypes::registerAll();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);

    // Builds a new map for each signal instead of changing the last one, so people who left drop
    // out. Entries with the same address would collapse into one, so the size counts distinct
    // addresses.
    connect(adaptor(), &KorvSdkAdaptor::sigRosterChanged, &m_receiver, [this](const ZkRosterInfo& roster) {
        QMap<QString, Person> people;
        for (int i = 0; i < roster.elements.size(); ++i)
            people.insert(QString::fromUtf8(roster.elements[i].text1.c_str()),
                          Person{QString::fromUtf8(roster.elements[i].text2.c_str()), roster.elements[i].flag1});
        m_rosters << people;
    });
    connect(adaptor(), &KorvSdkAdaptor::sigConfMgmtChanged, &m_receiver,
            [this](const ZkConfMgmtInfo& info) { m_orders << info; });
    connect(adaptor(), &KorvSdkAdaptor::sigConfMemberChanged, &m_receiver,
            [this](const ZkConfInfo& info) { m_onHold << info.participantsOnHold; });
    // Only the notices marked "in" are kept, by the address in text3; others are skipped.
    connect(adaptor(), &KorvSdkAdaptor::sigInOutReminder, &m_receiver,
            [this](const std::vector<ZkInOutInfo>& notices) {
                for (size_t i = 0; i < notices.size(); ++i)
                    if (QByteArray(notices[i].text2.c_str()) == "in")
                        m_joins << QString::fromUtf8(notices[i].text3.c_str());
            });
    connect(adaptor(), &KorvSdkAdaptor::sigConfStateChanged, &m_receiver,
            [this](const ZkCallStateInfo& info) { m_states << info.callState; });

    adaptor()->login("guest@mivolane.test", "Guest-2024!", false);
    // The call address comes from the scenario's account, so its arrival shows that the sign-in
    // has gone through. The calls made by the tests depend on it.
    QTRY_VERIFY_WITH_TIMEOUT(adaptor()->getCallUri() == QLatin1String("500091@t"), kTimeout);
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The scenario gives port 0, so the real port is known only from the log. With no match
    // captured(1) is empty, which the check below turns into a failure of the whole setup.
    m_origin = QRegularExpression(QStringLiteral("web pages on (http://127\\.0\\.0\\.1:\\d+)"))
                   .match(QString::fromUtf8(log.readAll()))
                   .captured(1);
    QVERIFY(!m_origin.isEmpty());
}

void TestSdkStandInConsole::cleanupTestCase()
{
    adaptor()->shutdown();
}

// Returns the raw answer, status line and headers included, or an empty string if no connection
// was made. The path goes out unchanged, so the caller has to encode it. No event loop runs in
// these waits, so the page server must answer without help from this thread.
QString TestSdkStandInConsole::_get(const QString& pathAndQuery) const
{
    const QUrl url(m_origin);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(url.port()));
    if (!socket.waitForConnected(kTimeout))
        return QString();
    socket.write("GET " + pathAndQuery.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // Reading goes on until the wait fails, which happens when the server closes the connection or
    // nothing arrives in time. With HTTP/1.0 the close marks the end of the answer.
    while (socket.waitForReadyRead(kTimeout))
        answer += socket.readAll();
    answer += socket.readAll();
    return QString::fromUtf8(answer);
}

QString TestSdkStandInConsole::_order(const QString& order, const QString& number, const QString& more) const
{
    // All four values are filled in by one arg() call, so a sequence such as %40 in `more` isn't
    // mistaken for a place marker.
    return _get(QStringLiteral("/console/%1?conferenceNo=%2&securityKey=%3%4").arg(order, number, kKey, more));
}

void TestSdkStandInConsole::_call(const QString& number)
{
    // Without this, the state 0 of an earlier call would satisfy the wait below at once.
    m_states.clear();
    adaptor()->makeCall(number.toUtf8().constData(), "", ZkCallMode(0), "Guest", "", "", false, false);
    QTRY_VERIFY_WITH_TIMEOUT(m_states.contains(0), kTimeout);
}

// One long sequence on meeting 93201, in which later steps rely on earlier ones: the names changed
// in the middle are looked for again in the list of attendees at the end.
void TestSdkStandInConsole::consoleListsAndOrders()
{
    // No call: the console says so and its orders change nothing.
    QVERIFY(_get(QStringLiteral("/console?conferenceNo=93201&securityKey=") + kKey).contains(QStringLiteral("会议未在进行")));
    QVERIFY(_order(QStringLiteral("muteall"), QStringLiteral("93201"), QStringLiteral("&on=1"))
                .contains(QStringLiteral("会议未在进行")));

    _call(QStringLiteral("93201"));
    // Three people are Guest, Alice and Bob. Cara is still waiting and isn't in the roster.
    QTRY_VERIFY_WITH_TIMEOUT(!m_rosters.isEmpty() && m_rosters.last().size() == 3, kTimeout);
    // The 2 comes from the scenario's event at 0 ms, not from counting the people marked as
    // waiting, of whom there is only one.
    QTRY_VERIFY_WITH_TIMEOUT(m_onHold.contains(2), kTimeout);
    const QString page = _get(QStringLiteral("/console?conferenceNo=93201&securityKey=") + kKey);
    for (const QString& shown : {QStringLiteral("Guest"), QStringLiteral("Alice Chen"), QStringLiteral("Bob Li"),
                                 QStringLiteral("参会者 3 人"), QStringLiteral("等候室 2 人"),
                                 QStringLiteral("console-mute-all"), QStringLiteral("console-admit")})
        QVERIFY2(page.contains(shown), qPrintable(shown));
    // Another meeting's console has nothing of this one.
    QVERIFY(!_get(QStringLiteral("/console?conferenceNo=93202&securityKey=") + kKey).contains(QStringLiteral("Bob Li")));

    // Without the console's key no order is taken.
    const int rosters = m_rosters.size();
    QVERIFY(_get(QStringLiteral("/console/muteall?conferenceNo=93201&securityKey=wrong&on=1"))
                .contains(QStringLiteral("没有主持权限")));

    // Everyone muted but the host: the roster shows it, and the user is told and may not unmute.
    QVERIFY(_order(QStringLiteral("muteall"), QStringLiteral("93201"), QStringLiteral("&on=1"))
                .contains(QStringLiteral("已全体静音")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_orders.isEmpty(), kTimeout);
    QCOMPARE(QString::fromUtf8(m_orders.last().micMuteState.c_str()), QStringLiteral("forcemute"));
    QVERIFY(m_orders.last().mutingDisabled);
    QVERIFY(m_rosters.size() > rosters);
    QVERIFY(m_rosters.last().value(QStringLiteral("302@t")).muted);
    // 301@t is the meeting's chairman, whom muting everyone leaves out.
    QVERIFY(!m_rosters.last().value(QStringLiteral("301@t")).muted);
    QVERIFY(_get(QStringLiteral("/console?conferenceNo=93201&securityKey=") + kKey).contains(QStringLiteral("已静音")));
    const int orders = m_orders.size();
    QVERIFY(_order(QStringLiteral("muteall"), QStringLiteral("93201"), QStringLiteral("&on=0"))
                .contains(QStringLiteral("已取消全体静音")));
    // Compared with the size noted before the order, so exactly one further record must arrive,
    // not merely another one.
    QTRY_COMPARE_WITH_TIMEOUT(m_orders.size(), orders + 1, kTimeout);
    QCOMPARE(QString::fromUtf8(m_orders.last().micMuteState.c_str()), QStringLiteral("unmute"));
    QVERIFY(!m_orders.last().mutingDisabled);
    // The roster gets a wait of its own, as the arrival of the order record doesn't prove that the
    // roster has been renewed.
    QTRY_VERIFY_WITH_TIMEOUT(!m_rosters.last().value(QStringLiteral("302@t")).muted, kTimeout);

    // Someone renamed: the page answering the order already lists the new
    // name, as text; the roster carries it.
    const QString answer = _order(QStringLiteral("rename"), QStringLiteral("93201"),
                                  QStringLiteral("&uri=302%40t&name=%3Cb%3ERobert%3C%2Fb%3E"));
    // The name sent decodes to <b>Robert</b>. The page must show it escaped, while the roster must
    // carry the plain characters: escaping belongs to the page, not to the name.
    QVERIFY(answer.contains(QStringLiteral("已改名")));
    QVERIFY(answer.contains(QStringLiteral("&lt;b&gt;Robert&lt;/b&gt;")));
    QVERIFY(!answer.contains(QStringLiteral("Bob Li")));
    QTRY_COMPARE_WITH_TIMEOUT(m_rosters.last().value(QStringLiteral("302@t")).name, QStringLiteral("<b>Robert</b>"),
                              kTimeout);
    const QString renamed = _get(QStringLiteral("/console?conferenceNo=93201&securityKey=") + kKey);
    QVERIFY(renamed.contains(QStringLiteral("&lt;b&gt;Robert&lt;/b&gt;")));
    QVERIFY(!renamed.contains(QStringLiteral("<b>Robert")));
    // No one of that address, or no name: nothing changes.
    QVERIFY(_order(QStringLiteral("rename"), QStringLiteral("93201"), QStringLiteral("&uri=999%40t&name=X"))
                .contains(QStringLiteral("没有改名")));
    // Two encoded spaces: a name made of blanks counts as no name.
    QVERIFY(_order(QStringLiteral("rename"), QStringLiteral("93201"), QStringLiteral("&uri=301%40t&name=%20%20"))
                .contains(QStringLiteral("没有改名")));

    // The user renamed: the order comes as the service's rename record, the name in base64.
    const int beforeRename = m_orders.size();
    // The encoded name is the UTF-8 form of 宾客, which the page shows as text and the record
    // carries in base64.
    const QString selfAnswer = _order(QStringLiteral("rename"), QStringLiteral("93201"),
                                      QStringLiteral("&uri=500091%40t&name=%E5%AE%BE%E5%AE%A2"));
    QVERIFY(selfAnswer.contains(QStringLiteral("已改名")));
    QVERIFY(selfAnswer.contains(QStringLiteral("宾客")));
    QTRY_COMPARE_WITH_TIMEOUT(m_orders.size(), beforeRename + 1, kTimeout);
    // Two layers of JSON: "rename" holds a string that is itself a JSON object, so it is parsed a
    // second time. The name inside is base64 of UTF-8, here 5a6+5a6i. If either layer fails to
    // parse, the object is empty and the comparisons below fail.
    const QJsonObject common = QJsonDocument::fromJson(m_orders.last().commonJson.c_str()).object();
    const QJsonObject rename =
        QJsonDocument::fromJson(common.value(QStringLiteral("rename")).toString().toUtf8()).object();
    QCOMPARE(rename.value(QStringLiteral("uri")).toString(), QStringLiteral("500091@t"));
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(rename.value(QStringLiteral("tmpName")).toString().toLatin1())),
             QStringLiteral("宾客"));

    // The waiting room admitted: the host's count goes to none, and whoever
    // waited joins the meeting with a notice and a place in the roster.
    m_joins.clear();
    QVERIFY(_order(QStringLiteral("admit"), QStringLiteral("93201")).contains(QStringLiteral("已准入")));
    QTRY_COMPARE_WITH_TIMEOUT(m_onHold.last(), 0, kTimeout);
    // The list was cleared just before, so this also proves that nobody else was announced. Only
    // Cara joins, although the count shown was 2.
    QTRY_COMPARE_WITH_TIMEOUT(m_joins, QStringList{QStringLiteral("303@t")}, kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_rosters.last().value(QStringLiteral("303@t")).name, QStringLiteral("<i>Cara</i>"),
                              kTimeout);
    // The three from the start and Cara.
    QCOMPARE(m_rosters.last().size(), 4);
    QVERIFY(!_get(QStringLiteral("/console?conferenceNo=93201&securityKey=") + kKey).contains(QStringLiteral("等候室")));

    // Anyone in the meeting sees its people, names as text, with no orders.
    const QString attendees = _get(QStringLiteral("/attendees?conferenceNo=93201&locale=zh_CN"));
    for (const QString& shown : {QStringLiteral("参会者 4 人"), QStringLiteral("宾客"), QStringLiteral("Alice Chen"),
                                 QStringLiteral("&lt;b&gt;Robert&lt;/b&gt;"), QStringLiteral("&lt;i&gt;Cara&lt;/i&gt;")})
        QVERIFY2(attendees.contains(shown), qPrintable(shown));
    for (const QString& absent : {QStringLiteral("<i>Cara"), QStringLiteral("console-"), QStringLiteral("全部准入")})
        QVERIFY2(!attendees.contains(absent), qPrintable(absent));

    adaptor()->dropCall();
    // The request itself is repeated until the meeting is gone, since dropCall() may return before
    // the service has ended it.
    QTRY_VERIFY_WITH_TIMEOUT(_get(QStringLiteral("/console?conferenceNo=93201&securityKey=") + kKey)
                                 .contains(QStringLiteral("会议未在进行")),
                             kTimeout);
    QVERIFY(_get(QStringLiteral("/attendees?conferenceNo=93201")).contains(QStringLiteral("会议未在进行")));
}

// Enters the meeting that holds the user. The call reaches state 0 while the user is still
// waiting, so _call() works here too, and the count on hold shows the waiting.
void TestSdkStandInConsole::heldUserIsAdmitted()
{
    _call(QStringLiteral("93202"));
    // The first meeting reported only 2 and then 0, so a 3 can only come from this one.
    QTRY_VERIFY_WITH_TIMEOUT(m_onHold.contains(3), kTimeout);
    QVERIFY(_get(QStringLiteral("/console?conferenceNo=93202&securityKey=") + kKey).contains(QStringLiteral("等候室 3 人")));
    // Drops the 0 left by the first meeting and the 3 just seen, so the 0 awaited below must
    // follow the order.
    m_onHold.clear();
    QVERIFY(_order(QStringLiteral("admit"), QStringLiteral("93202")).contains(QStringLiteral("已准入")));
    // Let in long before the meeting's own moment: the user is in, nobody waits.
    QTRY_VERIFY_WITH_TIMEOUT(!m_onHold.isEmpty() && m_onHold.last() == 0, kTimeout);
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The scenario would admit the user by itself only after 600000 ms, ten minutes, so this line
    // stems from the order. The log covers the whole run, so the count of 1 also shows that
    // admitting Cara earlier wrote no such line.
    QCOMPARE(log.readAll().count("rtcsdk: admitted from the waiting room"), 1);
    adaptor()->dropCall();
}

ZK_TEST_MAIN(TestSdkStandInConsole)
#include "tst_sdkstandinconsole.moc"
