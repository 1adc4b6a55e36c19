/*
 * Tests the avatar cache against a fake SDK that records requests and lets the tests fire the
 * answers. Two paths are covered: a participant's URI is queried once and later resolves to an
 * address or a default picture, and a call record's avatar address is downloaded once into a
 * folder, from which getAvatar() reads it. The cache is a single shared object whose state carries
 * over from test to test, so tests use addresses of their own or call clear() first. The last
 * tests cover initials, font sizes, drawn text avatars and image rounding.
 */
#include "app/ZkAvatarCache.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/PictureBomb.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// The fake SDK files its recorded requests by slot number. A request in this slot carries the
// participant's URI as its first argument.
constexpr int kQueryParticipantSlot = 56;
// A request in this slot carries the picture's address first and the target folder second.
constexpr int kDownloadFileSlot = 177;

ZkAvatarCache* avatars()
{
    return ZkAvatarCache::instance();
}

// One flat colour lets a single pixel tell which file a picture came from. The format has an alpha
// channel, which processImage() needs for a corner that becomes transparent.
QImage solid(const QColor& colour, int side = 24)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The format is named outright because cache files carry a bare digest as their name, with no
// extension to derive it from.
bool writePng(const QString& path, const QImage& image)
{
    return image.save(path, "PNG");
}

// Fills only the fields these tests rely on: the number can select a service picture, the kind
// selects the default picture, and the address leads to the cached file.
ZkCallRecord record(const QString& number, const QString& kind, const QString& avatarUrl)
{
    ZkCallRecord row;
    row.number = number;
    row.kind = kind;
    row.avatarUrl = avatarUrl;
    return row;
}
} // namespace

class TestAvatarCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultPictures_data();
    void defaultPictures();
    void participantIsAskedOnceAndAnswersReplaceTheDefault();
    void participantAnswersThatAreNotWebAddressesAreRefused_data();
    void participantAnswersThatAreNotWebAddressesAreRefused();
    void retrieveWithoutKnownUri();
    void historyAvatarIsDownloadedOnceUnderItsDigest();
    void foreignDownloadResultsAreIgnored();
    void failedDownloadIsNotRetried();
    void fileFromAnEarlierRunIsUsed();
    void addressesThatAreNotWebAddressesAreNeverFetched_data();
    void addressesThatAreNotWebAddressesAreNeverFetched();
    void fileUnderTheDigestOfAnyValidAddressIsRead();
    void onlyPlainFilesInTheFolderAreRead();
    void undecodableFileGivesTheDefault();
    void pictureIsReadAtEveryCall();
    void pictureBombIsNeverDecoded();
    void serviceNumbersAlwaysShowTheirPicture();
    void avatarNames_data();
    void avatarNames();
    void textAvatarFontSizes_data();
    void textAvatarFontSizes();
    void textAvatarImage();
    void processImage();

private:
    void _participantAnswer(const char* callUri, const char* avatarUrl);
    void _downloadResult(int status, const QString& url);
    QString _cacheFile(const QString& url) const;
    // The picture getAvatar gives once the cache has looked at its file.
    // Read twice: the second reading finds what the first found.
    QImage _settledAvatar(const ZkCallRecord& row);

    // Installed as the SDK instance in initTestCase(). As a member it lives through all the tests,
    // which the adaptor needs because it keeps using it.
    FakeKorvSdk m_sdk;
    QString m_folder;
};

void TestAvatarCache::initTestCase()
{
    // The fake has to be in place before init() runs, otherwise the adaptor would initialise
    // another SDK instance and the tests would see no requests.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_folder = ZkConfig::avatarDirectory();
    QDir folder(m_folder);
    QVERIFY(folder.exists());
    // A leftover file would count as already downloaded and suppress the request a test expects.
    // The System filter also lists links whose target is gone, such as one left by an interrupted
    // run of onlyPlainFilesInTheFolderAreRead().
    for (const QString& name : folder.entryList(QDir::Files | QDir::System))
        QVERIFY(folder.remove(name));
    QVERIFY(avatars());
}

void TestAvatarCache::init()
{
    // Runs before each test and each data row, so request counts start at zero. It does not reset
    // the cache, which still remembers addresses and URIs seen earlier.
    m_sdk.clearRequests();
}

QString TestAvatarCache::_cacheFile(const QString& url) const
{
    // The file name is the digest alone, without folder parts or an extension from the address.
    return QDir(m_folder).filePath(ZkAvatarCache::downloadKey(url));
}

QImage TestAvatarCache::_settledAvatar(const ZkCallRecord& row)
{
    QSignalSpy settled(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    const QImage first = avatars()->getAvatar(row);
    // Reading emits nothing.
    [&] { QCOMPARE(settled.count(), 0); }();
    const QImage second = avatars()->getAvatar(row);
    [&] { QCOMPARE(second, first); }();
    return second;
}

// Plays the server's answer to a participant query. The cache reads the URI from text 2 and the
// avatar address from text 7, so an answer is matched to its question by the URI.
void TestAvatarCache::_participantAnswer(const char* callUri, const char* avatarUrl)
{
    ZkCallableInfo info;
    info.texts[2] = ZkString(callUri);
    info.texts[7] = ZkString(avatarUrl);
    // Fired on the calling thread, so the tests can check the cache right after this call without
    // waiting.
    m_sdk.fire([&info](IKorvSDKCallbacks& callbacks) { callbacks.onGetParticipantInfoResult(info); },
               FakeKorvSdk::Thread::Calling);
}

// Plays the SDK's report on a download. The tests use status 2 for a finished download and 3 for a
// failed one, and the address ties the report to the request.
void TestAvatarCache::_downloadResult(int status, const QString& url)
{
    ZkDownloadStatusInfo info;
    info.status = status;
    info.url = ZkString(url.toUtf8().constData());
    // A name the server chose: never used for reading.
    info.fileName = ZkString("../../server-name.png");
    m_sdk.fire([&info](IKorvSDKCallbacks& callbacks) { callbacks.onDownloadStatusChanged(info); },
               FakeKorvSdk::Thread::Calling);
}

// Expected pictures for each device type, one for the home pages and one for meetings. A type that
// is unknown, empty or in lower case falls back to the contact picture. Some types differ between
// the two places: PSTN, TEL, PSTNGW and SHTL have a meeting picture of their own but show the
// plain contact at home.
void TestAvatarCache::defaultPictures_data()
{
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("meeting");
    QTest::newRow("SOFT") << "SOFT" << ":/res/home/contact_big.png" << ":/res/meeting/contact_big.png";
    QTest::newRow("DESK") << "DESK" << ":/res/home/contact_big.png" << ":/res/meeting/contact_big.png";
    QTest::newRow("TOLAV") << "TOLAV" << ":/res/home/meeting_avatar_kt.png"
                           << ":/res/meeting/meeting_avatar_kt.png";
    QTest::newRow("TVBOX") << "TVBOX" << ":/res/home/meeting_avatar_kt60.png"
                           << ":/res/meeting/meeting_avatar_kt60.png";
    QTest::newRow("H323") << "H323" << ":/res/home/meeting_avatar_323.png" << ":/res/meeting/meeting_avatar_323.png";
    QTest::newRow("HARD") << "HARD" << ":/res/home/meeting_avatar_ko.png" << ":/res/meeting/meeting_avatar_ko.png";
    QTest::newRow("KORV") << "KORV" << ":/res/home/meeting_avatar_ko.png" << ":/res/meeting/meeting_avatar_ko.png";
    QTest::newRow("CONFERENCE") << "CONFERENCE" << ":/res/meeting/cloud_big.png" << ":/res/meeting/cloud_big.png";
    QTest::newRow("CONFNO") << "CONFNO" << ":/res/meeting/cloud_big.png" << ":/res/meeting/cloud_big.png";
    QTest::newRow("PSTN") << "PSTN" << ":/res/home/contact_big.png" << ":/res/meeting/meeting_avatar_pstn.png";
    QTest::newRow("TEL") << "TEL" << ":/res/home/contact_big.png" << ":/res/meeting/meeting_avatar_pstn.png";
    QTest::newRow("PSTNGW") << "PSTNGW" << ":/res/home/contact_big.png" << ":/res/meeting/meeting_avatar_pstn.png";
    QTest::newRow("SHTL") << "SHTL" << ":/res/home/contact_big.png" << ":/res/meeting/meeting_avatar_monitor.png";
    QTest::newRow("lower case") << "tvbox" << ":/res/home/contact_big.png" << ":/res/meeting/contact_big.png";
    QTest::newRow("empty") << "" << ":/res/home/contact_big.png" << ":/res/meeting/contact_big.png";
}

void TestAvatarCache::defaultPictures()
{
    QFETCH(QString, deviceType);
    QFETCH(QString, home);
    QFETCH(QString, meeting);
    // The second argument must have no effect on the result, whatever it holds.
    QCOMPARE(avatars()->getDefaultAvatar(deviceType, QStringLiteral("ignored")), home);
    QCOMPARE(avatars()->getMeetingDefaultAvatar(deviceType), meeting);
    // A mistyped resource path gives a null image, and two null images compare equal. Loading each
    // picture here keeps the comparisons with default pictures in other tests meaningful.
    QVERIFY(!QImage(home).isNull());
    QVERIFY(!QImage(meeting).isNull());
}

void TestAvatarCache::participantIsAskedOnceAndAnswersReplaceTheDefault()
{
    const QString uri = QStringLiteral("1234@TVBOX");
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    avatars()->cache(uri);
    avatars()->cache(uri);
    // The second cache() finds the URI already asked for, although no answer has come yet.
    QCOMPARE(m_sdk.requests(kQueryParticipantSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kQueryParticipantSlot).first().arguments.first().toByteArray(), uri.toUtf8());
    // Until an answer comes, the part after "@" decides: "1234@TVBOX" gives the type TVBOX and so
    // its meeting picture.
    QCOMPARE(avatars()->retrieve(uri), QStringLiteral(":/res/meeting/meeting_avatar_kt60.png"));

    _participantAnswer("1234@TVBOX", "https://avatars.test/a.png");
    QCOMPARE(avatars()->retrieve(uri), QStringLiteral("https://avatars.test/a.png"));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), uri);

    // Device pictures from the server change nothing and announce nothing.
    _participantAnswer("1234@TVBOX", "https://avatars.test/deviceavatars/tv.png");
    // The address contains "deviceavatars", so the earlier address stays and the signal count
    // remains at 1.
    QCOMPARE(avatars()->retrieve(uri), QStringLiteral("https://avatars.test/a.png"));
    QCOMPARE(finished.size(), 1);

    _participantAnswer("1234@TVBOX", "");
    // An empty address is a valid answer: it withdraws the picture, brings back the default for
    // TVBOX and is announced, which makes the second signal.
    QCOMPARE(avatars()->retrieve(uri), QStringLiteral(":/res/meeting/meeting_avatar_kt60.png"));
    QCOMPARE(finished.size(), 2);

    avatars()->cache(uri);
    // Having been answered with nothing does not make the URI unknown, so it is not asked for
    // again.
    QCOMPARE(m_sdk.requests(kQueryParticipantSlot).size(), 1);
    avatars()->clear();
    // After clear() the URI is unknown, which gives an empty string and not a default picture.
    // Only the next cache() asks the server again.
    QCOMPARE(avatars()->retrieve(uri), QString());
    avatars()->cache(uri);
    QCOMPARE(m_sdk.requests(kQueryParticipantSlot).size(), 2);
}

void TestAvatarCache::participantAnswersThatAreNotWebAddressesAreRefused_data()
{
    QTest::addColumn<QByteArray>("avatarUrl");
    QTest::newRow("file url") << QByteArray("file:///etc/passwd");
    QTest::newRow("local path") << QByteArray("/home/someone/.ssh/id_rsa");
    QTest::newRow("relative path") << QByteArray("../../secret.png");
    QTest::newRow("resource") << QByteArray(":/res/meeting/cloud_big.png");
    QTest::newRow("other scheme") << QByteArray("ftp://avatars.test/a.png");
}

void TestAvatarCache::participantAnswersThatAreNotWebAddressesAreRefused()
{
    QFETCH(QByteArray, avatarUrl);
    // Each row uses the same URI, so the cache is emptied to make every row start from the default
    // picture with no earlier address behind it.
    avatars()->clear();
    avatars()->cache(QStringLiteral("77@SOFT"));
    _participantAnswer("77@SOFT", avatarUrl.constData());
    // The refused address leaves the entry as it was, so the type SOFT still gives the contact
    // picture.
    QCOMPARE(avatars()->retrieve(QStringLiteral("77@SOFT")), QStringLiteral(":/res/meeting/contact_big.png"));
}

void TestAvatarCache::retrieveWithoutKnownUri()
{
    avatars()->clear();
    QCOMPARE(avatars()->retrieve(QString()), QString());
    QCOMPARE(avatars()->retrieve(QStringLiteral("unknown@SOFT")), QString());
    avatars()->cache(QString());
    // An empty URI is dropped without a request. The two retrieve() calls above sent none either:
    // looking up never asks.
    QVERIFY(m_sdk.requests(kQueryParticipantSlot).isEmpty());

    // Without "@" the whole URI is taken as the device type.
    avatars()->cache(QStringLiteral("5678"));
    // "5678" is no known device type and ends at the contact picture, while "H323" below happens
    // to be one and gets its own.
    QCOMPARE(avatars()->retrieve(QStringLiteral("5678")), QStringLiteral(":/res/meeting/contact_big.png"));
    avatars()->cache(QStringLiteral("H323"));
    QCOMPARE(avatars()->retrieve(QStringLiteral("H323")), QStringLiteral(":/res/meeting/meeting_avatar_323.png"));
}

void TestAvatarCache::historyAvatarIsDownloadedOnceUnderItsDigest()
{
    // The key is the MD5 digest in lower-case hexadecimal. Files from earlier runs are found by
    // it, so another digest or letter case would make them unreachable.
    QCOMPARE(ZkAvatarCache::downloadKey(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

    const QString url = QStringLiteral("https://avatars.test/users/alice.png?size=96");
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    avatars()->cacheFromAvatarURL(url);
    // The first request is still open, and its address is already noted, so this call sends
    // nothing.
    avatars()->cacheFromAvatarURL(url);
    const QList<FakeKorvSdk::Request> requests = m_sdk.requests(kDownloadFileSlot);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().arguments.at(0).toByteArray(), url.toUtf8());
    // The address is passed as UTF-8 but the folder in the local 8-bit encoding, so each is
    // converted back accordingly.
    QCOMPARE(QString::fromLocal8Bit(requests.first().arguments.at(1).toByteArray()), m_folder);

    const ZkCallRecord row = record(QStringLiteral("200001"), QStringLiteral("SOFT"), url);
    const QImage fallback(QStringLiteral(":/res/home/contact_big.png"));
    // While the download is open there is no file yet, and the record shows the default picture
    // for its kind.
    QCOMPARE(avatars()->getAvatar(row), fallback);

    // The SDK stores the file under the digest of its address.
    QVERIFY(writePng(_cacheFile(url), solid(Qt::red)));
    // The report is for an address this cache asked for, so the cache announces it once, with the
    // address as the argument.
    _downloadResult(2, url);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), url);
    const QImage shown = _settledAvatar(row);
    QCOMPARE(shown.size(), QSize(24, 24));
    QCOMPARE(shown.pixelColor(3, 3), QColor(Qt::red));
}

void TestAvatarCache::foreignDownloadResultsAreIgnored()
{
    const QString url = QStringLiteral("https://avatars.test/other-window.png");
    QVERIFY(writePng(_cacheFile(url), solid(Qt::blue)));
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    // The address was never handed to cacheFromAvatarURL(), so its result is not announced, even
    // though a matching file lies in the folder.
    _downloadResult(2, url);
    QCOMPARE(finished.size(), 0);
    QVERIFY(QFile::remove(_cacheFile(url)));
}

void TestAvatarCache::failedDownloadIsNotRetried()
{
    const QString url = QStringLiteral("https://avatars.test/broken.png");
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    avatars()->cacheFromAvatarURL(url);
    QCOMPARE(m_sdk.requests(kDownloadFileSlot).size(), 1);
    // A failure is not announced, since there is no new picture for a view to fetch.
    _downloadResult(3, url);
    QCOMPARE(finished.size(), 0);

    avatars()->cacheFromAvatarURL(url);
    QCOMPARE(m_sdk.requests(kDownloadFileSlot).size(), 1);
    // Even a file that turns up later is not shown for a failed download.
    QVERIFY(writePng(_cacheFile(url), solid(Qt::green)));
    const ZkCallRecord row = record(QStringLiteral("200002"), QStringLiteral("TOLAV"), url);
    // The failure mark is looked at before the folder: the green file exists and could be decoded,
    // yet the record gets the default for TOLAV.
    QCOMPARE(avatars()->getAvatar(row), QImage(QStringLiteral(":/res/home/meeting_avatar_kt.png")));
}

void TestAvatarCache::fileFromAnEarlierRunIsUsed()
{
    const QString url = QStringLiteral("https://avatars.test/earlier.png");
    QVERIFY(writePng(_cacheFile(url), solid(Qt::magenta)));
    const ZkCallRecord row = record(QStringLiteral("200003"), QStringLiteral("SOFT"), url);
    // Read before it was ever handed in, then known without a download.
    QCOMPARE(_settledAvatar(row).pixelColor(1, 1), QColor(Qt::magenta));
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    avatars()->cacheFromAvatarURL(url);
    QVERIFY(m_sdk.requests(kDownloadFileSlot).isEmpty());
    // Nothing changed for the views, as the picture could be shown before this call, so no signal
    // is sent.
    QCOMPARE(finished.size(), 0);
    QCOMPARE(avatars()->getAvatar(row).pixelColor(1, 1), QColor(Qt::magenta));
}

// In rows with plantAtPath set, %1 is replaced by the path of a real picture, so the address leads
// to something that could be read. The other rows have no placeholder and are used as they stand.
void TestAvatarCache::addressesThatAreNotWebAddressesAreNeverFetched_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("plantAtPath");
    QTest::newRow("file url") << "file://%1" << true;
    QTest::newRow("file url, upper case") << "FILE://%1" << true;
    QTest::newRow("local path") << "%1" << true;
    QTest::newRow("resource") << ":/res/home/188.png" << false;
    QTest::newRow("ftp") << "ftp://avatars.test/a.png" << false;
    QTest::newRow("no host") << "http:///a.png" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
}

void TestAvatarCache::addressesThatAreNotWebAddressesAreNeverFetched()
{
    QFETCH(QString, url);
    QFETCH(bool, plantAtPath);
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString planted = elsewhere.filePath(QStringLiteral("planted.png"));
    QVERIFY(writePng(planted, solid(Qt::yellow)));
    if (plantAtPath)
        url = url.arg(planted);

    avatars()->cacheFromAvatarURL(url);
    QVERIFY(m_sdk.requests(kDownloadFileSlot).isEmpty());
    // The planted file itself is never read: only the file under the
    // address's digest in the avatar folder, which holds none.
    const ZkCallRecord row = record(QStringLiteral("200004"), QStringLiteral("SOFT"), url);
    // The default here shows that the address was not opened as a path. The row "resource" would
    // otherwise give the picture 188.png, which exists among the resources.
    QCOMPARE(avatars()->getAvatar(row), QImage(QStringLiteral(":/res/home/contact_big.png")));
}

void TestAvatarCache::fileUnderTheDigestOfAnyValidAddressIsRead()
{
    // Only the fetch is kept to web addresses; a file already waiting under
    // the digest of a valid address is the record's picture.
    const QString url = QStringLiteral("ftp://avatars.test/kept.png");
    QVERIFY(writePng(_cacheFile(url), solid(Qt::yellow)));
    const ZkCallRecord row = record(QStringLiteral("200006"), QStringLiteral("SOFT"), url);
    QCOMPARE(avatars()->getAvatar(row).pixelColor(1, 1), QColor(Qt::yellow));
    QFile::remove(_cacheFile(url));
}

void TestAvatarCache::onlyPlainFilesInTheFolderAreRead()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("outside.png"));
    QVERIFY(writePng(outside, solid(Qt::cyan)));
    const QString url = QStringLiteral("https://avatars.test/linked.png");
    // The link has the right name and leads to a picture that decodes well, so the default below
    // can only come from the entry being a link.
    QVERIFY(QFile::link(outside, _cacheFile(url)));
    const ZkCallRecord row = record(QStringLiteral("200005"), QStringLiteral("SOFT"), url);
    QCOMPARE(_settledAvatar(row), QImage(QStringLiteral(":/res/home/contact_big.png")));
    // Removes the link itself, not the picture it points to.
    QVERIFY(QFile::remove(_cacheFile(url)));
}

void TestAvatarCache::undecodableFileGivesTheDefault()
{
    const QString url = QStringLiteral("https://avatars.test/garbage.png");
    QFile file(_cacheFile(url));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const ZkCallRecord row = record(QStringLiteral("200006"), QStringLiteral("H323"), url);
    // The file exists under the right name but holds no image, so reading fails and the kind H323
    // supplies the picture.
    QCOMPARE(_settledAvatar(row), QImage(QStringLiteral(":/res/home/meeting_avatar_323.png")));
    QVERIFY(QFile::remove(_cacheFile(url)));
    QCOMPARE(avatars()->getAvatar(row), QImage(QStringLiteral(":/res/home/meeting_avatar_323.png")));
}

void TestAvatarCache::pictureIsReadAtEveryCall()
{
    const QString url = QStringLiteral("https://avatars.test/large.png");
    QVERIFY(writePng(_cacheFile(url), solid(Qt::darkGreen, 600)));
    const ZkCallRecord row = record(QStringLiteral("200007"), QStringLiteral("SOFT"), url);
    const QImage shown = _settledAvatar(row);
    // The picture keeps its full size of 600 by 600; scaling is left to whoever draws it.
    QCOMPARE(shown.size(), QSize(600, 600));
    QCOMPARE(shown.pixelColor(300, 300), QColor(Qt::darkGreen));
    // Nothing decoded is kept: once the file is gone, the default is shown.
    QVERIFY(QFile::remove(_cacheFile(url)));
    QCOMPARE(avatars()->getAvatar(row), QImage(QStringLiteral(":/res/home/contact_big.png")));
}

void TestAvatarCache::pictureBombIsNeverDecoded()
{
    // 16000 x 16000 pixels: under a megabyte on disk, a gigabyte decoded.
    const QString url = QStringLiteral("https://avatars.test/bomb.png");
    QVERIFY(ZkTest::writePictureBomb(_cacheFile(url), 16000));
    QVERIFY(QFileInfo(_cacheFile(url)).size() < 1024 * 1024);
    avatars()->cacheFromAvatarURL(url);
    // The file counts as present by its existence alone, so no download is requested, even though
    // it will not be shown.
    QVERIFY(m_sdk.requests(kDownloadFileSlot).isEmpty());

    const ZkCallRecord row = record(QStringLiteral("200008"), QStringLiteral("TOLAV"), url);
    // Loaded before the measurement starts, so that decoding the expected picture does not count
    // as growth.
    const QImage fallback(QStringLiteral(":/res/home/meeting_avatar_kt.png"));
    // The peak is reset before the starting value is read; otherwise a higher peak from an earlier
    // test would count as growth here.
    ZkTest::resetPeakResident();
    const qint64 startBytes = ZkTest::residentBytes();
    // Painted as a list paints it, again and again.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(avatars()->getAvatar(row), fallback);

    const qint64 grownBytes = ZkTest::peakResidentBytes() - startBytes;
    // At four bytes a pixel, 16000 x 16000 comes to 1,024,000,000 bytes, far above the limit of 64
    // MB, so even one full decoding among the five calls would be noticed. The shift by 20 turns
    // bytes into megabytes for the message.
    QVERIFY2(grownBytes < 64 * 1024 * 1024, qPrintable(QStringLiteral("memory grew %1 MB").arg(grownBytes >> 20)));
    QFile::remove(_cacheFile(url));
}

void TestAvatarCache::serviceNumbersAlwaysShowTheirPicture()
{
    const QString url = QStringLiteral("https://avatars.test/service.png");
    QVERIFY(writePng(_cacheFile(url), solid(Qt::black)));
    // The number is decided first: a readable black picture waits under the record's address, and
    // the service picture still wins. The second record has no address at all and gets its picture
    // in the same way.
    QCOMPARE(avatars()->getAvatar(record(ZkConfig::preSaleCustomerService(), QStringLiteral("SOFT"), url)),
             QImage(QStringLiteral(":/res/home/188.png")));
    QCOMPARE(avatars()->getAvatar(record(ZkConfig::afterSaleCustomerService(), QStringLiteral("SOFT"), QString())),
             QImage(QStringLiteral(":/res/home/288.png")));
    QVERIFY(QFile::remove(_cacheFile(url)));
}

// A Latin letter is preferred and put in upper case. Failing that, the last two ideographs are
// taken with spaces left out, so "王 五" gives "王五". Otherwise the first character is used. A
// character outside the basic plane takes two QChars and must be kept whole: half of it would not
// be a valid character.
void TestAvatarCache::avatarNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("latin") << "alice" << "A";
    QTest::newRow("two words") << "Zhang San" << "Z";
    QTest::newRow("letter wins over ideographs") << "张三Tom" << "T";
    QTest::newRow("three ideographs") << "王小明" << "小明";
    QTest::newRow("four ideographs") << "欧阳文静" << "文静";
    QTest::newRow("ideographs with a space") << "王 五" << "王五";
    QTest::newRow("one ideograph") << "王" << "王";
    QTest::newRow("digits") << "123" << "1";
    QTest::newRow("other script") << "Ωμέγα" << "Ω";
    QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001F600x") << "X";
    QTest::newRow("only outside the basic plane") << QString::fromUcs4(U"\U0001F600") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("empty") << "" << "";
}

void TestAvatarCache::avatarNames()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(avatars()->getAvatarName(name), initials);
}

// The rows sit on both sides of each limit: 32 pixels from a width of 96 upwards, 24 from 72 to
// 95, and 18 below that.
void TestAvatarCache::textAvatarFontSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("120") << 120 << 32;
    QTest::newRow("96") << 96 << 32;
    QTest::newRow("95") << 95 << 24;
    QTest::newRow("72") << 72 << 24;
    QTest::newRow("71") << 71 << 18;
    QTest::newRow("36") << 36 << 18;
}

void TestAvatarCache::textAvatarFontSizes()
{
    QFETCH(int, width);
    QFETCH(int, pixelSize);
    QCOMPARE(ZkAvatarCache::textAvatarFontSize(width), pixelSize);
}

void TestAvatarCache::textAvatarImage()
{
    const QPixmap pixmap = avatars()->getTextAvatarImage(QStringLiteral("Alice"), QSize(96, 80));
    QCOMPARE(pixmap.size(), QSize(96, 80));
    const QImage image = pixmap.toImage();
    QVERIFY(!image.hasAlphaChannel());
    // Blue gradient inside the border, white initials somewhere in the middle.
    const QColor inside = image.pixelColor(10, 40);
    QVERIFY(inside.blue() > 200 && inside.red() < 100);
    bool white = false;
    // Where the strokes fall depends on the installed font, so the middle of the picture is
    // searched for one purely white pixel instead of testing a fixed spot.
    for (int x = 30; x < 66 && !white; ++x) {
        for (int y = 20; y < 60 && !white; ++y)
            white = image.pixelColor(x, y) == QColor(Qt::white);
    }
    QVERIFY(white);
}

void TestAvatarCache::processImage()
{
    // A null image must be accepted and do nothing; the test passes if this call returns.
    ZkAvatarCache::processImage(nullptr, QSize(10, 10), 5);

    QImage image = solid(Qt::red, 40);
    // The invalid size means no scaling. A radius of 20 on a side of 40 rounds the square into a
    // circle, so the corner becomes transparent while the centre stays red.
    ZkAvatarCache::processImage(&image, QSize(-1, -1), 20);
    QCOMPARE(image.size(), QSize(40, 40));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));

    QImage square = solid(Qt::red, 40);
    // A negative radius rounds nothing, so the corner keeps its colour.
    ZkAvatarCache::processImage(&square, QSize(-1, -1), -5);
    QCOMPARE(square.pixelColor(0, 0), QColor(Qt::red));

    QImage scaled = solid(Qt::red, 40);
    ZkAvatarCache::processImage(&scaled, QSize(36, 20), 0);
    // The size is taken exactly, without keeping proportions: a square of 40 becomes 36 by 20.
    QCOMPARE(scaled.size(), QSize(36, 20));
}

ZK_TEST_MAIN(TestAvatarCache)
#include "tst_avatarcache.moc"
