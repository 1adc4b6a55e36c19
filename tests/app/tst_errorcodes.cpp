/*
 * Exercises ErrorCodeHelper, which turns keys such as "SIG:496" and numeric account codes into
 * texts for the user. The tests look up keys in the embedded JSON table, load replacement tables
 * from files written to a temporary folder, and check which texts and which version are then in
 * force. Account codes go another way, through the translator that ZkApplicationObserver installs,
 * and codes without a text of their own are logged through the SDK. The helper, the cache and the
 * observer are shared by the whole run, so init() goes back to the embedded table before each
 * test, and tests that switch the language end on zh_CN.
 */
#include "app/ErrorCodeHelper.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records the lines written to the SDK log.
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    // The text is copied into a QString, so the caller's buffer may go away after the call.
    void log(const char* line) override { lines << QString::fromUtf8(line); }

    // Grows over the whole run; a test that compares it has to clear it first.
    QStringList lines;
};

// The version written inside the embedded table. ErrorCodeHelper::version() does not report it, as
// it answers for a downloaded table.
const QString kBuiltInVersion = QStringLiteral("3.4.015");
// The text expected for account codes without an entry, 0 and 1002 among them.
const QString kGenericApiText = QStringLiteral("无法连接服务器，请稍后重试");

// Both ends are included: keyRange("CHARGE", 414, 416) gives CHARGE:414, CHARGE:415 and
// CHARGE:416. A first code above the last gives an empty list.
QStringList keyRange(const char* domain, int first, int last)
{
    QStringList keys;
    for (int code = first; code <= last; ++code)
        keys << QStringLiteral("%1:%2").arg(QLatin1String(domain)).arg(code);
    return keys;
}

// For scattered codes that form no run: keys("CCC", {500, 501}) gives CCC:500 and CCC:501.
QStringList keys(const char* domain, std::initializer_list<int> codes)
{
    QStringList result;
    for (int code : codes)
        result << QStringLiteral("%1:%2").arg(QLatin1String(domain)).arg(code);
    return result;
}

// Every key the built-in table holds in simplified Chinese.
QStringList builtInKeys()
{
    // Adds up to 278 keys: 29 CCC, 112 CHARGE, 1 PS, 26 REC, 106 SIG, 1 STATE and 3 SURV. Codes
    // between the ranges, such as CHARGE:663, are not in the list. When the embedded table gains
    // or loses a key, this list and the counts in builtInTableHoldsEveryKey() have to change
    // together.
    return keyRange("CCC", 400, 421) + keys("CCC", {500, 501}) + keyRange("CCC", 600, 604)
           + keyRange("CHARGE", 414, 416) + keys("CHARGE", {420, 441}) + keyRange("CHARGE", 450, 455)
           + keyRange("CHARGE", 457, 459) + keys("CHARGE", {464, 467}) + keyRange("CHARGE", 471, 478)
           + keys("CHARGE", {481}) + keyRange("CHARGE", 601, 662) + keyRange("CHARGE", 664, 676)
           + keyRange("CHARGE", 700, 707) + keyRange("CHARGE", 710, 713) + keys("PS", {400})
           + keyRange("REC", 400, 406) + keys("REC", {460, 463}) + keyRange("REC", 465, 470)
           + keyRange("REC", 478, 481) + keys("REC", {503}) + keyRange("REC", 505, 507)
           + keys("REC", {509, 511, 512}) + keyRange("SIG", 400, 405) + keyRange("SIG", 408, 417)
           + keyRange("SIG", 419, 424) + keyRange("SIG", 430, 433)
           + keys("SIG", {440, 441, 445, 450, 456, 461, 462, 469, 479, 480}) + keyRange("SIG", 482, 488)
           + keys("SIG", {490, 491}) + keyRange("SIG", 496, 499) + keyRange("SIG", 502, 506)
           + keys("SIG", {580, 598, 599, 703, 704}) + keyRange("SIG", 706, 709) + keyRange("SIG", 711, 714)
           + keyRange("SIG", 716, 725) + keys("SIG", {789, 1404}) + keyRange("SIG", 1501, 1503)
           + keyRange("SIG", 4440, 4461) + keys("SIG", {4466, 4999}) + keys("STATE", {200})
           + keys("SURV", {482, 483, 580});
}

// The instance() call comes first because creating the helper registers the embedded resource;
// before that the ":/raw" path cannot be opened. A failed open gives an empty array, which parses
// to an empty object and so fails the version and size checks of the callers.
QByteArray builtInTableBytes()
{
    ErrorCodeHelper::instance();
    QFile file(QStringLiteral(":/raw/errorcode.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An existing file is truncated, and a short write counts as failure. The QFile is closed when the
// function returns, so the bytes are on file before the helper is told to read it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// The slots share one helper, one recording SDK and one folder. Qt Test calls init() before each
// test function and again before each data row, so a row cannot build on a table loaded by the row
// before it.
class TestErrorCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listedKeysGiveTheirTexts_data();
    void listedKeysGiveTheirTexts();
    void builtInTableHoldsEveryKey();
    void builtInTableHasNoDownloadedVersion();
    void currentLanguagePicksTheTable();

    void downloadedTableReplacesTheLanguagesItCarries();
    void unreadableTableChangesNothing_data();
    void unreadableTableChangesNothing();
    void cachePathIsInTheErrorCodeFolder();

    void accountResultCodes_data();
    void accountResultCodes();
    void unlistedAccountCodeIsLogged();
    void dailyCheckInterval_data();
    void dailyCheckInterval();

private:
    ErrorCodeHelper* _helper() const { return ErrorCodeHelper::instance(); }

    LogRecordingSdk m_sdk;
    // Holds the SDK log folder and the table files the tests write; it is deleted together with
    // the test object.
    QTemporaryDir m_folder;
};

// The recording SDK is handed to the adaptor before init() is called on it, so that later log
// lines end up in m_sdk. The two session variables are removed before that too, so values
// inherited from the desktop the test is started on play no part.
void TestErrorCodes::initTestCase()
{
    QVERIFY(m_folder.isValid());
    qunsetenv("XDG_SESSION_TYPE");
    qunsetenv("WAYLAND_DISPLAY");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs;
    configs.logDirectory = m_folder.filePath(QStringLiteral("log"));
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
    // Registers the embedded table, which the data functions read too.
    ErrorCodeHelper::instance();
}

// An empty path makes the helper go back to the embedded table, dropping texts a previous test
// loaded. The cached path is removed as well, since version() would otherwise be asked while an
// old file is still on record.
void TestErrorCodes::init()
{
    ZkCache::instance()->remove(ZkCacheKey::errorCodePath());
    _helper()->initErrorCode(QString());
}

// Each listed key becomes three rows, one per language, named after both, for example "SIG:402
// zh_CN". The rows added after the loop cover fallbacks and gaps.
void TestErrorCodes::listedKeysGiveTheirTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");

    struct Texts
    {
        const char* key;
        const char* zhCN;
        const char* zhTW;
        const char* enUS;
    };
    // Two entries are special: SIG:491 exists with an empty text in each language, and STATE:200
    // has the Chinese word in the English table too.
    const Texts listed[] = {
        {"SIG:402", "该会议室不允许关闭摄像头，请开启摄像头加入会议", "該會議室不允許關閉攝像頭，請開啟攝像頭加入會議",
         "It is not allowed to turn off the camera in this meeting room. Please turn on camera to join the meeting"},
        {"SIG:422", "您已被主持人移出会议", "您已被主持人移出會議", "You are kicked out by chairman."},
        {"SIG:491", "", "", ""},
        {"SIG:496", "媒体超时", "媒體超時", "Media Timeout"},
        {"SIG:499", "网络异常，呼叫已断开", "網絡異常，呼叫已斷開", "Network unstable, call disconnected."},
        {"STATE:200", "成功", "成功", "成功"},
        {"CHARGE:627", "呼叫的云会议室不允许通讯录外成员呼入，请联系云会议室管理员",
         "呼叫的雲會議室不允許通訊錄外成員呼入，請聯系雲會議室管理員",
         "The meeting ID you called does not allow non-address book members to call in, please contact the "
         "administrator of the meeting room."},
        {"CHARGE:628", "您呼叫的云会议室不允许匿名用户呼入，请登录或注册后重新呼叫",
         "您呼叫的雲會議室不允許匿名使用者呼入，請登錄或註冊後重新呼叫",
         "The meeting ID you called does not allow anonymous users to call in, Please log in or register and call "
         "again."},
        {"CHARGE:670", "您有一场会议正在进行，请先结束该会议", "您有一場會議正在進行，請先結束該會議",
         "You have a meeting in progress, please end the meeting first"},
        {"CHARGE:671", "会议未开始，请等待主持人开始会议后加入", "會議未開始，請等待主持人開始會議後加入",
         "The meeting did not start，please wait for the host to start the meeting"},
    };
    for (const Texts& row : listed) {
        const QString key = QString::fromLatin1(row.key);
        // Qt Test turns a plain char literal in a row into a QString, so it fits the QString
        // column.
        QTest::addRow("%s zh_CN", row.key) << key << "zh_CN" << QString::fromUtf8(row.zhCN);
        QTest::addRow("%s zh_TW", row.key) << key << "zh_TW" << QString::fromUtf8(row.zhTW);
        QTest::addRow("%s en_US", row.key) << key << "en_US" << QString::fromUtf8(row.enUS);
    }
    // A language without a table of its own takes the English one.
    QTest::newRow("other language uses English") << "SIG:496" << "fr_FR" << "Media Timeout";
    QTest::newRow("CCC:600 has no English text") << "CCC:600" << "en_US" << "";
    // The fallback stops at English: CCC:604 has a Chinese text but no English one, so French gets
    // an empty string and not the Chinese text.
    QTest::newRow("CCC:604 has no French text") << "CCC:604" << "fr_FR" << "";
    QTest::newRow("CHARGE:645 has no traditional text") << "CHARGE:645" << "zh_TW" << "";
    QTest::newRow("unknown key") << "SIG:12345" << "zh_CN" << "";
}

void TestErrorCodes::listedKeysGiveTheirTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, language);
    QFETCH(QString, text);
    const QString description = _helper()->description(key, language);
    // QString treats null and empty as equal, so a missing key and a key with an empty text both
    // pass against "".
    QCOMPARE(description, text);
    QVERIFY(!description.isNull() || text.isEmpty());
}

// Checks in both directions. The loop proves that each expected key is present, and the sizes
// taken from the raw JSON prove that the table holds no further ones.
void TestErrorCodes::builtInTableHoldsEveryKey()
{
    const QStringList all = builtInKeys();
    // Guards the expected list itself: a key dropped from it or entered twice changes the count
    // before the table is even looked at.
    QCOMPARE(all.size(), 278);
    // Six keys lack a traditional Chinese text, which is why the zh_TW table has 278 - 6 = 272
    // entries.
    const QStringList withoutTraditional = keyRange("CHARGE", 645, 648) + keys("CHARGE", {706, 707});
    // Five keys lack an English text, which gives 278 - 5 = 273 entries in the en_US table.
    const QStringList withoutEnglish = keyRange("CCC", 600, 604);
    for (const QString& key : all) {
        QVERIFY2(_helper()->contains(key), qPrintable(key));
        // This key is present but its text is empty in all three languages, so the checks below
        // would reject it.
        if (key == QLatin1String("SIG:491"))
            continue;
        QVERIFY2(!_helper()->description(key, QStringLiteral("zh_CN")).isEmpty(), qPrintable(key));
        // Comparing the two bools catches both cases: a text missing where one is expected, and a
        // text present where the list says there is none.
        QCOMPARE(_helper()->description(key, QStringLiteral("zh_TW")).isEmpty(), withoutTraditional.contains(key));
        QCOMPARE(_helper()->description(key, QStringLiteral("en_US")).isEmpty(), withoutEnglish.contains(key));
    }

    const QJsonObject table = QJsonDocument::fromJson(builtInTableBytes()).object();
    QCOMPARE(table.value(QStringLiteral("version")).toString(), kBuiltInVersion);
    QCOMPARE(table.value(QStringLiteral("zh_CN")).toObject().size(), 278);
    QCOMPARE(table.value(QStringLiteral("zh_TW")).toObject().size(), 272);
    QCOMPARE(table.value(QStringLiteral("en_US")).toObject().size(), 273);
}

void TestErrorCodes::builtInTableHasNoDownloadedVersion()
{
    QVERIFY(!ZkCache::instance()->containsKey(ZkCacheKey::errorCodePath()));
    // Empty although the embedded table carries 3.4.015, because nothing has been downloaded. The
    // call is repeated to show that the first one leaves nothing behind that changes the answer.
    QCOMPARE(_helper()->version(), QString());
    QCOMPARE(_helper()->version(), QString());
    // Asking for the version does not unload the texts.
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496"), QStringLiteral("zh_CN")), QStringLiteral("媒体超时"));
}

// Without a language argument, description() follows the language last set on the observer, so a
// switch takes effect on the next call without reloading the table.
void TestErrorCodes::currentLanguagePicksTheTable()
{
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    observer->setUpNewTranslator(QStringLiteral("en_US"), true);
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496")), QStringLiteral("Media Timeout"));
    observer->setUpNewTranslator(QStringLiteral("zh_TW"), true);
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496")), QStringLiteral("媒體超時"));
    // Coming last, this also leaves the shared observer on simplified Chinese for the tests that
    // follow.
    observer->setUpNewTranslator(QStringLiteral("zh_CN"), true);
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496")), QStringLiteral("媒体超时"));
}

void TestErrorCodes::downloadedTableReplacesTheLanguagesItCarries()
{
    // A table with English only: that table is replaced whole, the others stay.
    QJsonObject english;
    english.insert(QStringLiteral("SIG:496"), QStringLiteral("Media timed out"));
    english.insert(QStringLiteral("SIG:9001"), QStringLiteral("A new reason"));
    // A number where a text belongs. It must read as an empty text, neither as "7" nor as the
    // embedded English text of SIG:422.
    english.insert(QStringLiteral("SIG:422"), 7);
    QJsonObject table;
    table.insert(QStringLiteral("version"), QStringLiteral("3.5.001"));
    table.insert(QStringLiteral("en_US"), english);
    const QString path = m_folder.filePath(QStringLiteral("newer.json"));
    QVERIFY(writeFile(path, QJsonDocument(table).toJson()));

    _helper()->initErrorCode(path);
    const QString en = QStringLiteral("en_US");
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496"), en), QStringLiteral("Media timed out"));
    QCOMPARE(_helper()->description(QStringLiteral("SIG:9001"), en), QStringLiteral("A new reason"));
    // The embedded English table has this key but the new one does not. The empty result shows
    // that the tables are not merged key by key.
    QCOMPARE(_helper()->description(QStringLiteral("SIG:499"), en), QString());
    QCOMPARE(_helper()->description(QStringLiteral("SIG:422"), en), QString());
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496"), QStringLiteral("zh_CN")), QStringLiteral("媒体超时"));

    // initErrorCode() was given the path directly and does not need the cache for the texts; the
    // path is recorded here before the version is asked for.
    ZkCache::instance()->set(path, ZkCacheKey::errorCodePath());
    QCOMPARE(_helper()->version(), QStringLiteral("3.5.001"));

    ZkCache::instance()->remove(ZkCacheKey::errorCodePath());
    _helper()->initErrorCode(QString());
    // The key existed only in the downloaded table, so an empty text proves that going back to the
    // embedded table leaves no remains.
    QCOMPARE(_helper()->description(QStringLiteral("SIG:9001"), en), QString());
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496"), en), QStringLiteral("Media Timeout"));
}

// The rows fail at different depths: some contents are not JSON at all, the array is valid JSON
// with the wrong root, and the last has a proper root object but a string where the en_US table
// should be.
void TestErrorCodes::unreadableTableChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");

    const QByteArray builtIn = builtInTableBytes();
    QJsonObject englishNotAnObject;
    englishNotAnObject.insert(QStringLiteral("en_US"), QStringLiteral("Media Timeout"));

    QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>");
    // Half of the embedded table's bytes: it starts as valid JSON and breaks off before the
    // closing brace.
    QTest::newRow("cut off download") << builtIn.left(builtIn.size() / 2);
    QTest::newRow("empty file") << QByteArray();
    // A file of normal size with no usable content, so a check on the length alone would not
    // reject it.
    QTest::newRow("zeros from a failed write") << QByteArray(4096, '\0');
    QTest::newRow("array") << QByteArray("[1, 2, 3]");
    QTest::newRow("language table not an object") << QJsonDocument(englishNotAnObject).toJson();
}

// A good table with a changed text is loaded before the damaged one. Only so can "nothing changed"
// be told from "fell back to the embedded table": the first gives "Media timed out", the second
// would give "Media Timeout".
void TestErrorCodes::unreadableTableChangesNothing()
{
    QFETCH(QByteArray, content);

    QJsonObject good = QJsonDocument::fromJson(builtInTableBytes()).object();
    // toObject() returns a copy, so the changed English table has to be inserted into the root
    // object again before it is written out.
    QJsonObject english = good.value(QStringLiteral("en_US")).toObject();
    english.insert(QStringLiteral("SIG:496"), QStringLiteral("Media timed out"));
    good.insert(QStringLiteral("en_US"), english);
    good.insert(QStringLiteral("version"), QStringLiteral("3.5.001"));
    const QString goodPath = m_folder.filePath(QStringLiteral("good.json"));
    QVERIFY(writeFile(goodPath, QJsonDocument(good).toJson()));
    _helper()->initErrorCode(goodPath);

    // The same file name serves each row; writeFile() truncates it, so no bytes of a longer
    // earlier content remain.
    const QString damagedPath = m_folder.filePath(QStringLiteral("damaged.json"));
    QVERIFY(writeFile(damagedPath, content));
    _helper()->initErrorCode(damagedPath);
    QCOMPARE(_helper()->description(QStringLiteral("SIG:496"), QStringLiteral("en_US")),
             QStringLiteral("Media timed out"));
    // A second language is checked because a damaged file must not disturb the other tables
    // either.
    QCOMPARE(_helper()->description(QStringLiteral("SIG:499"), QStringLiteral("zh_CN")),
             QStringLiteral("网络异常，呼叫已断开"));

    // The version held is the good table's, and stays so.
    ZkCache::instance()->set(damagedPath, ZkCacheKey::errorCodePath());
    QCOMPARE(_helper()->version(), QStringLiteral("3.5.001"));
}

void TestErrorCodes::cachePathIsInTheErrorCodeFolder()
{
    const QString folder = ZkConfig::errorCodeDirectory();
    // The folder is removed first so that its existence afterwards can only come from cachePath()
    // creating it. Removing a folder that is not there also counts as success.
    QVERIFY(QDir(folder).removeRecursively());
    const QString path = _helper()->cachePath();
    QCOMPARE(path, QDir::toNativeSeparators(folder + QStringLiteral("/errorCode.json")));
    QVERIFY(QDir(folder).exists());
}

// Covers codes with a text of their own, codes that share another code's text (2036 gives the text
// of 1024, 4101 that of 4100) and codes that get the generic one.
void TestErrorCodes::accountResultCodes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("1001") << "zh_CN" << 1001 << "无效的号码，请重新输入";
    QTest::newRow("1024") << "zh_CN" << 1024 << "手机号尚未注册";
    QTest::newRow("2036 as 1024") << "zh_CN" << 2036 << "手机号尚未注册";
    QTest::newRow("2021") << "zh_CN" << 2021 << "登录失败，用户名或密码不正确";
    QTest::newRow("4100") << "zh_CN" << 4100 << "您的操作过于频繁，请24小时后再试";
    QTest::newRow("4101 as 4100") << "zh_CN" << 4101 << "您的操作过于频繁，请24小时后再试";
    // Texts are compared character by character, so the ASCII comma and space here are part of the
    // expectation, unlike the full-width comma of 1001.
    QTest::newRow("8002 with ASCII comma") << "zh_CN" << 8002 << "无效的号码, 请重新输入";
    QTest::newRow("1000010 as 10010") << "zh_CN" << 1000010 << "注册不成功，不支持使用该号段或用户名包含敏感信息";
    QTest::newRow("40000017") << "zh_CN" << 40000017 << "账号已停用，如需恢复请联系管理员！";
    // Zero gets no special treatment as a success value; it ends in the generic text like an
    // unlisted code.
    QTest::newRow("0") << "zh_CN" << 0 << kGenericApiText;
    QTest::newRow("1002") << "zh_CN" << 1002 << kGenericApiText;

    // English and Taiwan Chinese: the catalogue's texts, or the Chinese text
    // itself for a text the code does not mark for translation.
    QTest::newRow("en 1001") << "en_US" << 1001 << "Invalid number, please enter again";
    QTest::newRow("en 2001") << "en_US" << 2001 << "Incorrect username or password";
    QTest::newRow("en 2030") << "en_US" << 2030 << "Wrong format of phone number";
    QTest::newRow("en 2034") << "en_US" << 2034 << "wrong verification Code";
    QTest::newRow("en 3069") << "en_US" << 3069 << "This user name is unavailable, please re-enter";
    QTest::newRow("en 4106") << "en_US" << 4106 << "Your operation is too frequent, please try again in 24 hours";
    QTest::newRow("en 600003") << "en_US" << 600003 << "mail isn't exist";
    QTest::newRow("en 40000017") << "en_US" << 40000017
                                 << "The account has been disabled. For recovery, please contact the administrator!";
    QTest::newRow("en generic") << "en_US" << 1002 << "Unable to connect to server. Please try again later";
    // Marked for translation, yet with no English or Taiwan entry: the Chinese text.
    QTest::newRow("en 2032") << "en_US" << 2032 << "手机号已注册";
    QTest::newRow("en 1000017") << "en_US" << 1000017 << "密码输入错误次数过多，请30分钟后再试";
    QTest::newRow("en 2016") << "en_US" << 2016 << "账号异常被限制登录，可拨打售后电话400-828-8288转1协助处理";
    QTest::newRow("en 1024 never translated") << "en_US" << 1024 << "手机号尚未注册";
    QTest::newRow("tw 1001") << "zh_TW" << 1001 << "無效的號碼，請重新輸入";
    QTest::newRow("tw 2034") << "zh_TW" << 2034 << "驗證碼不正確，請重新輸入";
    QTest::newRow("tw generic") << "zh_TW" << 0 << "無法連接服務器，請稍後重試";
    QTest::newRow("tw 600003") << "zh_TW" << 600003 << "郵箱不存在";
    QTest::newRow("tw 2030") << "zh_TW" << 2030 << "手机号码格式错误";
    QTest::newRow("tw 4100") << "zh_TW" << 4100 << "您的操作过于频繁，请24小时后再试";
    QTest::newRow("tw 1000016") << "zh_TW" << 1000016 << "您的操作过于频繁，请30分钟后再试";
}

void TestErrorCodes::accountResultCodes()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QString, text);
    // The translator has to be in place before the call, because the text is looked up for the
    // language in force at that moment.
    ZkApplicationObserver::instance()->setUpNewTranslator(language, true);
    QCOMPARE(_helper()->apiResponseDescription(code), text);
    ZkApplicationObserver::instance()->setUpNewTranslator(QStringLiteral("zh_CN"), true);
}

void TestErrorCodes::unlistedAccountCodeIsLogged()
{
    // Earlier rows with unlisted codes have already written lines, so the recorder starts empty
    // here.
    m_sdk.lines.clear();
    _helper()->apiResponseDescription(0);
    _helper()->apiResponseDescription(1002);
    // A listed code, called last to show that it adds no line: three calls leave two lines, in
    // call order. The log text is compared exactly as it is spelled.
    _helper()->apiResponseDescription(2001);
    QCOMPARE(m_sdk.lines, (QStringList{QStringLiteral("UI API resonese error code: 0"),
                                       QStringLiteral("UI API resonese error code: 1002")}));
}

// The interval runs to the next 04:00. At 03:59:30 that is 30 seconds, or 30000 ms; at 05:00
// today's check is past, leaving 23 hours.
void TestErrorCodes::dailyCheckInterval_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("intervalMs");
    QTest::newRow("03:59:30") << QTime(3, 59, 30) << 30 * 1000;
    // Exactly at 04:00 the answer is a full day, 86400000 ms, and not 0, so a timer set from it
    // does not fire again at once.
    QTest::newRow("04:00:00") << QTime(4, 0, 0) << 24 * 3600 * 1000;
    QTest::newRow("05:00:00") << QTime(5, 0, 0) << 23 * 3600 * 1000;
    QTest::newRow("00:00:00") << QTime(0, 0, 0) << 4 * 3600 * 1000;
}

void TestErrorCodes::dailyCheckInterval()
{
    QFETCH(QTime, now);
    QFETCH(int, intervalMs);
    // The time is passed in, so the result does not depend on the clock of the machine running the
    // test.
    QCOMPARE(ErrorCodeHelper::cycleCheckIntervalMs(now), intervalMs);
}

ZK_TEST_MAIN(TestErrorCodes)
#include "tst_errorcodes.moc"
