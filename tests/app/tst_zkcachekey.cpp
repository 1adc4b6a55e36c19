/*
 * Checks the cache key catalogue against a table written out by hand, which gives each key's path,
 * store, value type and default. One data-driven test writes, reads and removes a value under the
 * key of each row. Another compares the table with the accessors declared in the header, so that
 * neither can gain a key alone. The remaining tests cover keys built by adding a suffix and paths
 * with an odd spelling. The tests share the one ZkCache instance, so values and the signed-in user
 * carry over unless a test or cleanup() removes them.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheHost.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

using KeyFunction = QString (*)();

// How each catalogue key's value is written and read; the stores keep no type.
enum ValueType
{
    Flag,     // set(bool), getBool
    Int,      // set(int), getInt32
    Int64,    // set(long), getInt64
    Time,     // set(unsigned int), getInt64(key, 0)
    Text,     // set(QString), getString
    JsonText, // set(QString) holding a JSON object, getString
    TextList  // set(std::vector<std::string>), getVector
};

// Decides which host part the key must have and whether the test needs a signed-in user. User rows
// are first tried without one.
enum Store
{
    App,
    User
};

// Reads with the getter that belongs to the type and wraps the result so that it can be compared
// with the variant from writeOther(). The string and list getters are called with the key alone,
// so defaultValue has no effect for Text, JsonText and TextList. Rows of these types must
// therefore have an empty string or an empty list as their default.
QVariant read(ValueType type, const QString& key, const QVariant& defaultValue)
{
    ZkCache* cache = ZkCache::instance();
    switch (type) {
    case Flag:
        return cache->getBool(key, defaultValue.toBool());
    case Int:
        return cache->getInt32(key, defaultValue.toInt());
    case Int64:
    case Time:
        // The cast is needed because QVariant has no constructor for plain long. It also gives the
        // result the same type as the qlonglong defaults in the table.
        return qlonglong(cache->getInt64(key, long(defaultValue.toLongLong())));
    case Text:
    case JsonText:
        return cache->getString(key);
    case TextList: {
        // Converted to a QStringList because QVariant can compare that by value without a type
        // being registered for std::vector.
        QStringList list;
        for (const std::string& item : cache->getVector(key)) {
            list << QString::fromStdString(item);
        }
        return list;
    }
    }
    // The switch has no default label, so the compiler can warn when a ValueType is added without
    // a case.
    return QVariant();
}

// Writes a value other than the default and returns what must read back.
QVariant writeOther(ValueType type, const QString& key, const QVariant& defaultValue)
{
    ZkCache* cache = ZkCache::instance();
    switch (type) {
    case Flag:
        // Negating the default gives a different value for both kinds of row: a default of true
        // writes false, and a default of false writes true.
        cache->set(!defaultValue.toBool(), key);
        return !defaultValue.toBool();
    case Int:
        // A negative number also shows that the sign survives storing.
        cache->set(-123456, key);
        return -123456;
    case Int64:
        // The L suffix selects the set(long) overload. The value needs 41 bits, so a store that
        // cut it to 32 bits would fail the comparison.
        cache->set(1700000000123L, key);
        return qlonglong(1700000000123L);
    case Time:
        // Larger than 2147483647, the highest signed 32-bit value. Treated as a signed 32-bit
        // number anywhere on the way, it would come back as -294967296.
        cache->set(4000000000u, key);
        return qlonglong(4000000000L);
    case Text:
        // Characters outside ASCII show that the text encoding survives the round trip.
        cache->set(QString::fromUtf8("wert ü 值"), key);
        return QString::fromUtf8("wert ü 值");
    case JsonText:
        cache->set(QStringLiteral("{\"host\":\"proxy.example\",\"port\":8080,\"type\":1}"), key);
        return QStringLiteral("{\"host\":\"proxy.example\",\"port\":8080,\"type\":1}");
    case TextList:
        cache->set(std::vector<std::string>{"bg-1", "bg-2"}, key);
        return QStringList{QStringLiteral("bg-1"), QStringLiteral("bg-2")};
    }
    return QVariant();
}

// One expected catalogue entry. The first two members are filled together by the KEY macro, the
// others by hand.
struct CatalogueRow
{
    // The accessor's name as the header spells it. It labels the test row and is the value
    // compared in tableCoversEveryAccessor().
    const char* name;
    KeyFunction key;
    Store store;
    const char* path;
    ValueType type;
    // Holds the type that read() returns for the row, such as qlonglong for Time and Int64. It
    // must differ from what writeOther() stores for that type, or catalogue() fails.
    QVariant defaultValue;
};

// Expands to two initialisers: KEY(proxy) becomes "proxy", &ZkCacheKey::proxy. Because both come
// from one token, a row's name cannot drift away from the function it calls, and a row for an
// accessor that does not exist does not compile.
#define KEY(accessor) #accessor, &ZkCacheKey::accessor

// Every catalogue key with its type and the default its readers pass.
QVector<CatalogueRow> catalogueRows()
{
    // The paths are literals and not taken from the accessors, so a changed path in the catalogue
    // fails the test. Such a change matters because values already saved under the old path would
    // no longer be found.
    return {
        // Installation-wide keys.
        {KEY(errorCodePath), App, "errorCode/cachePath", Text, QString()},
        {KEY(privacyDisplayed), App, "privacyDisplayed", Flag, false},
        {KEY(syncWinAppInfo), App, "synchronized/winAppInfo", Flag, false},
        {KEY(syncDBToMMKV), App, "synchronized/dataBaseToMMKV", Flag, false},
        {KEY(syncLoginCacheInfo), App, "synchronized/loginCacheInfo", Flag, false},
        {KEY(enterSound), App, "setting/enterSound", Flag, true},
        {KEY(proxy), App, "setting/proxy", JsonText, QString()},
        {KEY(captureVideo), App, "capture/video", Text, QString()},
        {KEY(meetingResumeNum), App, "meetingResume/num", Text, QString()},
        {KEY(meetingResumeMeetingid), App, "meetingResume/meetingid", Text, QString()},
        {KEY(meetingResumeAccount), App, "meetingResume/account", Text, QString()},
        {KEY(meetingResumeEndReason), App, "meetingResume/endReason", Text, QString()},
        {KEY(meetingResumeLastTime), App, "meetingResume/lastTime", Time, qlonglong(0)},
        {KEY(webAllowServerCertificateErrors), App, "setting/webAllowServerCertificateErrors", Flag, false},
        {KEY(autoLoginStatus), App, "login/autoLoginStatus", Text, QString()},
        {KEY(globalinfoAppname), App, "globalInfo/appName", Text, QString()},
        {KEY(globalinfoFirmName), App, "globalInfo/firmName", Text, QString()},
        {KEY(serverName), App, "serverConfig/serverName", Text, QString()},
        {KEY(serverHttpsPort), App, "serverConfig/httpsPort", Text, QString()},
        {KEY(serverHttpPort), App, "serverConfig/httpPort", Text, QString()},
        {KEY(audioPlayName), App, "deviceConfig/audioPlayName", Text, QString()},
        {KEY(audioCaptureName), App, "deviceConfig/audioCaptureName", Text, QString()},
        {KEY(videoDeviceName), App, "deviceConfig/videoDeviceName", Text, QString()},
        {KEY(ssoLoginDomain), App, "login/sso_Domain", Text, QString()},
        {KEY(ssoRememberDomain), App, "login/sso_RememberDomain", Flag, false},
        {KEY(logoUrl), App, "logoUrl", Text, QString()},
        {KEY(firstVideoUserIds), App, "firstVideoUserIds", Text, QString()},
        {KEY(currentAppLanguage), App, "setting/lang", Text, QString()},
        {KEY(encodeSpeed), App, "setting/encodeSpeed", Int, 0},
        {KEY(encodeSpeedData), App, "setting/encodeSpeedData", Int, 0},
        {KEY(decodeSpeed), App, "setting/decodeSpeed", Int, 0},
        {KEY(decodeSpeedData), App, "setting/decodeSpeedData", Int, 0},
        {KEY(cpature), App, "setting/cpature", Int, 0},
        {KEY(cpatureData), App, "setting/cpatureData", Int, 0},
        {KEY(render), App, "setting/render", Int, 0},
        {KEY(renderData), App, "setting/renderData", Int, 0},
        {KEY(appVersion), App, "common/appVersion", Text, QString()},

        // Per-user keys under "setting/".
        {KEY(usedFirstVideo), User, "setting/usedFristVideo", Flag, false},
        {KEY(videoMirror), User, "setting/videoMirror", Flag, false},
        {KEY(videoDenoising), User, "setting/videoDenoising", Flag, false},
        {KEY(videoLightAdjustSwitch), User, "setting/videoLightAdjustSwitch", Flag, false},
        {KEY(videoLightAdjust), User, "setting/videoLightAdjust", Int, 0},
        {KEY(videoLightAdjustLevel), User, "setting/videoLightAdjustLevel", Int, 0},
        {KEY(videoContentEnhance), User, "setting/videoContentEnhance", Flag, false},
        {KEY(requestUnmute), User, "setting/requestUnmute", Flag, false},
        {KEY(notShowPwdWillExpired), User, "setting/notShowPwdWillExpired", Flag, false},
        {KEY(cameraMuteDefault), User, "setting/cameraMuteDefault", Flag, false},
        {KEY(micMuteDefault), User, "setting/micMuteDefault", Flag, false},
        {KEY(cameraMicGuideDisplayed), User, "setting/cameraMicGuideDisplayed", Flag, false},
        {KEY(cameraMicSettingDisplayed), User, "setting/cameraMicSettingDisplayed", Flag, false},
        {KEY(wsTimestamp), User, "setting/wsTimeStamp", Text, QString()},
        {KEY(localRecordingFilePath), User, "setting/localRecordingFilePath", Text, QString()},
        {KEY(liveRedPoint), User, "setting/liveRedPoint", Text, QString()},
        {KEY(dualWindow), User, "setting/dualWindow", Flag, false},
        {KEY(multiShareWindow), User, "setting/multiShareWindow", Flag, false},
        {KEY(echoLocalShareWindow), User, "setting/echoLocalShareWindow", Flag, false},
        {KEY(videoVirtualBg), User, "setting/videovirtualbg", Text, QString()},
        {KEY(videoVirtualBgList), User, "setting/videovirtualbglist", TextList, QStringList()},
        {KEY(videoBeauty), User, "setting/videobeauty", Text, QString()},
        {KEY(videoFilter), User, "setting/videofilter", Text, QString()},
        {KEY(alwaysShowToolbar), User, "setting/alwaysShowToolbar", Flag, false},
        {KEY(useMicCameraMuteDefault), User, "setting/useMicCameraMuteDefault", Flag, false},
        {KEY(videoMuteForWaitingRoom), User, "setting/videoMuteOfWaitingRoom", Flag, false},
        {KEY(audioMuteForWaitingRoom), User, "setting/audioMuteOfWaitingRoom", Flag, false},
        {KEY(useOsHandle), User, "setting/useOsHandle", Int, 0},
        {KEY(useOsHandleData), User, "setting/useOsHandleData", Int, 2},
        {KEY(cleanReplyVoice), User, "setting/cleanReplyVoice", Int, 0},
        {KEY(cleanReplyVoiceData), User, "setting/cleanReplyVoiceData", Int, 0},
        {KEY(backNoise), User, "setting/backNoise", Int, 0},
        {KEY(backNoiseData), User, "setting/backNoiseData", Int, 0},
        {KEY(autoAdjustMicEnergy), User, "setting/autoAdjustMicEnergy", Flag, false},
        {KEY(echoAutoMute), User, "setting/echoAutoMute", Flag, false},

        // Other per-user keys.
        {KEY(shareContentOptions), User, "shareContent/options", Int, 0},
        {KEY(shareShowUserName), User, "shareShow/UserName", Int, 1},
        {KEY(uiconfig188), User, "uiConfig/188", Flag, true},
        {KEY(uiconfigProfileGuidance), User, "uiConfig/profileGuidance", Flag, false},
        {KEY(uiconfigProfileEnterprise), User, "uiConfig/profileEnterprise", Flag, false},
        {KEY(uiconfigFeedbackService), User, "uiConfig/feedbackService", Flag, false},
        {KEY(uiconfigFeedback288), User, "uiConfig/feedback288", Flag, true},
        {KEY(uiconfigStartMeetingInvite), User, "uiConfig/startMeeting_Invite", Flag, true},
        {KEY(uiconfigStartMeetingWx), User, "uiConfig/startMeeting_Wx", Flag, true},
        {KEY(uiconfigMeetingInvite), User, "uiConfig/meeting_Invite", Flag, true},
        {KEY(faceDetectEnable), User, "settings/faceDetect/enable", Flag, false},
        {KEY(currentConfNumber), User, "compatibility/conference/number", Text, QString()},
        {KEY(currentConfTimestamp), User, "compatibility/conference/timestamp", Int64, qlonglong(0)},
        {KEY(manuallyChangedMicInMeeting), User, "manuallyChangedMicInMeeting", Flag, false},
        {KEY(mannullyChangedSpeakerInMeeting), User, "manuallyChangedSpeakerInMeeting", Flag, false},
        {KEY(nameSupportCharacters), User, "nameSupportCharacters", Text, QString()},
        {KEY(nameDefaultSupportCharacters), User, "nameDefaultSupportCharacters", Text, QString()},
        {KEY(mivoUpdate), User, "common/mivoUpdate", Flag, true},
    };
}

} // namespace

// These let the types be used as test data columns and with QFETCH. The macro specialises a Qt
// template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(KeyFunction)
Q_DECLARE_METATYPE(ValueType)
Q_DECLARE_METATYPE(Store)

class TestZkCacheKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void catalogue_data();
    void catalogue();
    void tableCoversEveryAccessor();
    void liveRedPointIsPerUserId();
    void effectLevelKeys();
    void misspelledPathsAreTheKeys();
};

// Starts from an empty data directory, since a value left by an earlier run would be read where
// the tests expect a default. It has to happen before the first test here opens the cache.
// removeRecursively() also succeeds when the directory does not exist.
void TestZkCacheKey::initTestCase()
{
    QVERIFY(QDir(ZkConfig::appDataDirectory()).removeRecursively());
}

// QtTest calls this after each data row as well as after each plain test. Without it, the second
// User row would still find user 7 signed in, its first write would be kept, and the check that
// nothing is stored without a user would fail.
void TestZkCacheKey::cleanup()
{
    ZkCache::instance()->closeUserCache();
}

// QtTest runs this once to build the rows and then calls catalogue() once for each of them.
void TestZkCacheKey::catalogue_data()
{
    QTest::addColumn<KeyFunction>("key");
    QTest::addColumn<Store>("store");
    QTest::addColumn<QString>("path");
    QTest::addColumn<ValueType>("type");
    QTest::addColumn<QVariant>("defaultValue");

    for (const CatalogueRow& row : catalogueRows()) {
        QTest::newRow(row.name) << row.key << row.store << QString::fromLatin1(row.path) << row.type
                                << row.defaultValue;
    }
}

void TestZkCacheKey::catalogue()
{
    QFETCH(KeyFunction, key);
    QFETCH(Store, store);
    QFETCH(QString, path);
    QFETCH(ValueType, type);
    QFETCH(QVariant, defaultValue);

    const QString host = store == App ? QStringLiteral("qt.app.service") : QStringLiteral("qt.user.service");
    // Compares the whole key, scheme and host included, so a key with the right path in the wrong
    // store fails too.
    QCOMPARE(key(), QStringLiteral("kestro://") + host + QLatin1Char('/') + path);
    // The store is worked out from the key's text alone, so this must agree with the host just
    // checked.
    QCOMPARE(ZkCacheHost::storeOf(key()), store == App ? ZkCacheHost::AppStore : ZkCacheHost::UserStore);

    // Without a signed-in user, user keys read the default and keep nothing.
    if (store == User) {
        writeOther(type, key(), defaultValue);
        QCOMPARE(read(type, key(), defaultValue), defaultValue);
        ZkCache::instance()->initWithUserId(7);
    }
    // For a User row this also shows that the value written before sign-in was not held back and
    // stored once user 7 was there.
    QCOMPARE(read(type, key(), defaultValue), defaultValue);
    const QVariant written = writeOther(type, key(), defaultValue);
    // Guards the test itself: if the written value equalled the default, reading it back would not
    // prove that anything had been stored.
    QVERIFY(written != defaultValue);
    QCOMPARE(read(type, key(), defaultValue), written);
    QVERIFY(ZkCache::instance()->containsKey(key()));
    // Besides testing remove(), this leaves nothing behind for later tests, which use the same
    // stores.
    ZkCache::instance()->remove(key());
    QCOMPARE(read(type, key(), defaultValue), defaultValue);
}

// Reads the header as text, because C++ offers no way to list a class's static functions. The
// names are compared in both directions.
void TestZkCacheKey::tableCoversEveryAccessor()
{
    // A key added to the catalogue without a row here has no type or default.
    QFile header(ZkTest::sourceDir() + QStringLiteral("/src/app/ZkCacheKey.h"));
    QVERIFY2(header.open(QIODevice::ReadOnly), qPrintable(header.fileName()));
    const QString text = QString::fromUtf8(header.readAll());
    QSet<QString> declared;
    // Captures the name from a declaration such as "static QString proxy();", which gives "proxy".
    // An accessor that takes arguments or is spaced differently is not matched.
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("static QString (\\w+)\\(\\);")).globalMatch(text);
    while (it.hasNext()) {
        declared.insert(it.next().captured(1));
    }
    // Too few matches mean that the pattern no longer fits the header. Stopping here gives a
    // clearer failure than a long list of rows that seem undeclared.
    QVERIFY(declared.size() > 80);
    QSet<QString> tabled;
    for (const CatalogueRow& row : catalogueRows()) {
        // Inserting a name twice would leave the set unchanged, so a repeated row has to be caught
        // before the insert.
        QVERIFY2(!tabled.contains(QLatin1String(row.name)), row.name);
        tabled.insert(QLatin1String(row.name));
    }
    QCOMPARE(declared - tabled, QSet<QString>());
    // Rows only compile for accessors that exist, so a name left over here belongs to an accessor
    // declared in a form the pattern does not match.
    QCOMPARE(tabled - declared, QSet<QString>());
}

// The user id is part of the key as well as of the sign-in: id 12345 gives a path ending in
// liveRedPoint12345. User 54321 asks for exactly that key and still gets nothing, so the
// separation does not depend on the suffix.
void TestZkCacheKey::liveRedPointIsPerUserId()
{
    ZkCache* cache = ZkCache::instance();
    const QString key = ZkCacheKey::liveRedPoint() + QString::number(12345);
    QVERIFY(key.endsWith(QLatin1String("qt.user.service/setting/liveRedPoint12345")));

    cache->initWithUserId(12345);
    cache->set(QStringLiteral("0"), key);
    cache->initWithUserId(54321);
    QCOMPARE(cache->getString(key), QString());
    // Going back to the first user shows that the switch hid the value and did not delete it.
    cache->initWithUserId(12345);
    QCOMPARE(cache->getString(key), QStringLiteral("0"));
}

// An effect's level is kept under the effect key plus "_" and the effect's name. The base key
// holds text and the longer key a number, and writing one must leave the other alone.
void TestZkCacheKey::effectLevelKeys()
{
    ZkCache* cache = ZkCache::instance();
    const QString smooth = ZkCacheKey::videoBeauty() + QStringLiteral("_Smooth");
    QVERIFY(smooth.endsWith(QLatin1String("qt.user.service/setting/videobeauty_Smooth")));

    cache->initWithUserId(8);
    cache->set(QStringLiteral("Smooth"), ZkCacheKey::videoBeauty());
    cache->set(60, smooth);
    // The fallback is 50, so reading 60 proves that the stored level was found.
    QCOMPARE(cache->getInt32(smooth, 50), 60);
    QCOMPARE(cache->getString(ZkCacheKey::videoBeauty()), QStringLiteral("Smooth"));
}

// The odd spellings setting/cpature and setting/usedFristVideo are the names under which values
// are stored, so they are part of the saved data. The values must not turn up under the regular
// spellings.
void TestZkCacheKey::misspelledPathsAreTheKeys()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(3, ZkCacheKey::cpature());
    QVERIFY(!cache->containsKey(QStringLiteral("kestro://qt.app.service/setting/capture")));
    QCOMPARE(cache->getInt32(ZkCacheKey::cpature(), 0), 3);

    cache->initWithUserId(9);
    cache->set(true, ZkCacheKey::usedFirstVideo());
    QVERIFY(!cache->containsKey(QStringLiteral("kestro://qt.user.service/setting/usedFirstVideo")));
    // The fallback is false, so true can only come from the store.
    QVERIFY(cache->getBool(ZkCacheKey::usedFirstVideo(), false));
}

ZK_TEST_MAIN(TestZkCacheKey)
#include "tst_zkcachekey.moc"
