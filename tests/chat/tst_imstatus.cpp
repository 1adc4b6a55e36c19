/*
 * Checks how chat commands are built and how the status keeper reacts to them. The first tests
 * turn keys, values and maps into command objects and compare key and content, including the URL
 * that a load command carries. The later ones feed commands to a fresh IMStatusManager through
 * updateStatus() and compare the running flag, the unread count, the display state and the signals
 * sent. Load comes first wherever counting is expected, because a keeper that isn't running
 * ignores single additions.
 */
#include "app/ZkApplicationObserver.h"
#include "chat/IMCommand.h"
#include "chat/IMStatusManager.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

// The chat's commands, its load URL and the status keeper's state machine.
class TestIMStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandKeysArePackedLetters();
    void loadUrl_data();
    void loadUrl();
    void commandsFromValuesAndMaps();
    void transitions_data();
    void transitions();
    void countHasNoLowerBound();
    void countsOnlyWhileRunningAndNotShown();
};

void TestIMStatus::initTestCase()
{
    // The expected URLs below contain locale=zh_CN, so the language is set here, before any row is
    // compared.
    ZkApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("zh_CN"), true);
}

void TestIMStatus::commandKeysArePackedLetters()
{
    // Each number is the command's four ASCII letters read as one integer, first letter in the
    // highest byte: "imlo" is 0x696D6C6F, which is 1768778863. The maps in
    // commandsFromValuesAndMaps() use these plain numbers and transitions() packs the letters
    // itself, so a changed enum value breaks both.
    const QList<QPair<IMCommandKey, int>> keys = {
        {IMCommandLoad, 1768778863},  {IMCommandCount, 1768776559},    {IMCommandShow, 1768780648},
        {IMCommandHide, 1768777833},  {IMCommandMinimise, 1768779113}, {IMCommandClose, 1768776556},
        {IMCommandRead, 1768780389},
    };
    for (const auto& key : keys)
        QCOMPARE(int(key.first), key.second);
}

void TestIMStatus::loadUrl_data()
{
    QTest::addColumn<QVariant>("config");
    QTest::addColumn<QString>("url");

    // The entries can be listed in any order since a map sorts its keys; the order in the URL
    // comes from the code that builds it. The configured url already has its query, so everything
    // that follows is joined with "&".
    const QVariantMap full{{"url", "U?h=H"},          {"isHost", "false"},    {"id", "windows:42"},
                           {"meetingNumber", "9001"}, {"meetingId", "M"},     {"isHold", "false"},
                           {"version", "V"}};
    const QString plain = "U?h=H&isHost=false&id=windows:42&meetingNumber=9001&meetingId=M&platform=windows"
                          "&locale=zh_CN&isHold=false&version=V";
    QTest::newRow("no mpvc ends with the version") << QVariant(full) << plain;
    // An empty mpvc must give the same URL as a missing one, not a trailing "&mpvc=".
    QVariantMap withEmpty = full;
    withEmpty.insert("mpvc", "");
    QTest::newRow("empty mpvc adds nothing") << QVariant(withEmpty) << plain;
    QVariantMap withMpvc = full;
    withMpvc.insert("mpvc", "tok");
    QTest::newRow("mpvc last") << QVariant(withMpvc) << plain + "&mpvc=tok";
    // An empty map still counts as a configuration: each parameter appears with an empty value,
    // while platform and locale are filled in without it. An invalid QVariant, in the last row,
    // gives no URL at all.
    QTest::newRow("no entries at all")
        << QVariant(QVariantMap())
        << "&isHost=&id=&meetingNumber=&meetingId=&platform=windows&locale=zh_CN&isHold=&version=";
    QVariantHash hash;
    for (auto it = full.cbegin(); it != full.cend(); ++it)
        hash.insert(it.key(), it.value());
    QTest::newRow("a hash converts to a map") << QVariant(hash) << plain;
    // The text would parse as an object, but a string isn't parsed here, so the URL stays empty.
    QTest::newRow("JSON text is no configuration") << QVariant(QStringLiteral("{\"url\":\"U\"}")) << QString();
    QTest::newRow("nothing") << QVariant() << QString();
}

void TestIMStatus::loadUrl()
{
    QFETCH(QVariant, config);
    QFETCH(QString, url);
    QCOMPARE(IMCommandHandler::_makeLoadURL(config), url);
    // The URL is checked twice, once from the builder and once as the content of a load command,
    // so that the two can't drift apart.
    const IMCommand load = IMCommandHandler::commandFrom(IMCommandLoad, config);
    QCOMPARE(load.getCommandKey(), IMCommandLoad);
    QCOMPARE(load.getContent(), url);
}

void TestIMStatus::commandsFromValuesAndMaps()
{
    // For a count the value becomes the content as text: 7 gives "7".
    QCOMPARE(IMCommandHandler::commandFrom(IMCommandCount, 7).getContent(), QStringLiteral("7"));
    // Other keys never read the value.
    QCOMPARE(IMCommandHandler::commandFrom(IMCommandShow, QStringLiteral("x")).getContent(), QString());

    // The second form of commandFrom() takes one map and looks for the command inside its
    // "ActionValue" entry. With no "content" there, the content stays empty.
    const IMCommand show = IMCommandHandler::commandFrom(
        QVariantMap{{"ActionValue", QVariantMap{{"commandKey", 1768780648}}}});
    QCOMPARE(show.getCommandKey(), IMCommandShow);
    QCOMPARE(show.getContent(), QString());
    const IMCommand count = IMCommandHandler::commandFrom(
        QVariantMap{{"ActionValue", QVariantMap{{"commandKey", 1768776559}, {"content", "12"}}}});
    QCOMPARE(count.getCommandKey(), IMCommandCount);
    QCOMPARE(count.getContent(), QStringLiteral("12"));

    // A map without "ActionValue" gives key 0, which changes no state.
    const IMCommand none = IMCommandHandler::commandFrom(QVariantMap{{"x", 1}});
    QCOMPARE(int(none.getCommandKey()), 0);
    IMStatusManager status;
    status.updateStatus(IMCommand(IMCommandLoad));
    // The spies are attached after the load, so the signal that the load itself sends isn't
    // counted.
    QSignalSpy changed(&status, &IMStatusManager::sigIMStatusDidChanged);
    QSignalSpy unread(&status, &IMStatusManager::sigIMUnreadCountDidChanged);
    status.updateStatus(none);
    QCOMPARE(changed.count() + unread.count(), 0);
    QCOMPARE(status.getDisplayState(), IMDisplayHidden);
}

void TestIMStatus::transitions_data()
{
    // Commands given in turn, after which: running, unread, state, status and unread signals of the last command.
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("unread");
    // The numbers are those of the display state: the rows show 0 before a load and after a close,
    // 1 hidden, 2 shown and 3 minimised.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("statusSignals");
    QTest::addColumn<int>("unreadSignals");

    // The count of 5 is set before the load and gone after it, yet no unread signal is sent.
    QTest::newRow("load: hidden, count reset silently") << QStringList{"imco:5", "imlo"} << true << 0 << 1 << 1 << 0;
    QTest::newRow("show on a running chat signals a count of 0 too")
        << QStringList{"imlo", "imsh"} << true << 0 << 2 << 1 << 1;
    // Compare the row above: the state becomes 2 either way, but the unread signal needs a running
    // chat.
    QTest::newRow("show while not running: state only") << QStringList{"imsh"} << false << 0 << 2 << 1 << 0;
    QTest::newRow("count of 7") << QStringList{"imlo", "imco:7"} << true << 7 << 1 << 0 << 1;
    // Text that doesn't convert to a number counts as 0, so the earlier 7 is replaced and
    // signalled, not kept.
    QTest::newRow("count that is no number") << QStringList{"imlo", "imco:7", "imco:seven"} << true << 0 << 1 << 0
                                             << 1;
    QTest::newRow("second hide is silent") << QStringList{"imlo", "imsh", "imhi", "imhi"} << true << 0 << 1 << 0 << 0;
    QTest::newRow("minimise") << QStringList{"imlo", "immi"} << true << 0 << 3 << 1 << 0;
    // Closing drops the count of 3 without an unread signal; listeners get the status signal
    // alone.
    QTest::newRow("close") << QStringList{"imlo", "imco:3", "imcl"} << false << 0 << 0 << 1 << 0;
    QTest::newRow("read while running") << QStringList{"imlo", "imco:3", "imre"} << true << 0 << 1 << 0 << 1;
    // A count command is obeyed even when nothing is running, so 3 is stored, but the read command
    // is then ignored and the 3 remains.
    QTest::newRow("read while not running") << QStringList{"imco:3", "imre"} << false << 3 << 0 << 0 << 0;
}

void TestIMStatus::transitions()
{
    QFETCH(QStringList, commands);
    QFETCH(bool, running);
    QFETCH(int, unread);
    QFETCH(int, state);
    QFETCH(int, statusSignals);
    QFETCH(int, unreadSignals);

    IMStatusManager status;
    QSignalSpy changed(&status, &IMStatusManager::sigIMStatusDidChanged);
    QSignalSpy counted(&status, &IMStatusManager::sigIMUnreadCountDidChanged);
    for (const QString& text : commands) {
        // Clearing before each command leaves only the last one's signals in the spies, as the
        // expected numbers require.
        changed.clear();
        counted.clear();
        const QByteArray key = text.left(4).toLatin1();
        // Packs the letters as the enum does. Plain ASCII letters keep every byte positive, so no
        // sign bits spill into the higher ones.
        IMCommand command(IMCommandKey((key[0] << 24) | (key[1] << 16) | (key[2] << 8) | key[3]));
        // Skips the four letters and the colon: "imco:7" leaves "7". For a bare "imlo" the
        // position lies past the end and the content is empty.
        command.setContent(text.mid(5));
        status.updateStatus(command);
    }
    QCOMPARE(status.isRunning(), running);
    QCOMPARE(status.getUnreadCount(), unread);
    QCOMPARE(int(status.getDisplayState()), state);
    QCOMPARE(changed.count(), statusSignals);
    QCOMPARE(counted.count(), unreadSignals);
}

void TestIMStatus::countHasNoLowerBound()
{
    IMStatusManager status;
    status.updateStatus(IMCommand(IMCommandLoad));
    status.updateStatus(IMCommand(IMCommandHide));
    QSignalSpy counted(&status, &IMStatusManager::sigIMUnreadCountDidChanged);
    // A withdrawal while nothing is counted takes the count below 0.
    status.reduceUnreadCount();
    QCOMPARE(status.getUnreadCount(), -1);
    QCOMPARE(counted.count(), 1);
    // From -1 one new message leads to 0, not 1: the withdrawal counted early is made up for, and
    // each step sends its signal.
    status.addUnreadCount();
    QCOMPARE(status.getUnreadCount(), 0);
    QCOMPARE(counted.count(), 2);
}

void TestIMStatus::countsOnlyWhileRunningAndNotShown()
{
    IMStatusManager status;
    QSignalSpy counted(&status, &IMStatusManager::sigIMUnreadCountDidChanged);
    // Nothing has been loaded yet, so this message isn't counted.
    status.addUnreadCount();
    QCOMPARE(status.getUnreadCount(), 0);
    status.updateStatus(IMCommand(IMCommandLoad));
    status.addUnreadCount();
    status.addUnreadCount();
    QCOMPARE(status.getUnreadCount(), 2);
    status.updateStatus(IMCommand(IMCommandShow));
    // Showing the chat has just reset the 2 to 0 and signalled it; that signal is dropped so that
    // the check below covers the next two calls alone.
    counted.clear();
    status.addUnreadCount();
    status.reduceUnreadCount();
    QCOMPARE(status.getUnreadCount(), 0);
    QCOMPARE(counted.count(), 0);
    // clearUnReadCount is silent.
    status.updateStatus(IMCommand(IMCommandMinimise));
    // Minimised counts as not shown, so the message is counted and there is something for
    // clearUnReadCount() to clear.
    status.addUnreadCount();
    counted.clear();
    status.clearUnReadCount();
    QCOMPARE(status.getUnreadCount(), 0);
    QCOMPARE(counted.count(), 0);
}

ZK_TEST_MAIN(TestIMStatus)
#include "tst_imstatus.moc"
