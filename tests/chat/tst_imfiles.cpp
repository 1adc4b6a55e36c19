/*
 * Plays both ends of a chat file transfer and checks what the chat manager does in between. A test
 * hands the manager a JSON request as the chat page would, looks up the resulting call in the fake
 * SDK's record, then lets the fake report progress or a result from a foreign thread. The outcome
 * is read from the data folder, from the paths passed to the desktop or the save chooser, and from
 * the calls the page has logged. The manager is a singleton and the data folder is shared, so
 * init() resets the one and notes the contents of the other, and cleanup() deletes what a test
 * added.
 */
#include "app/ZkConfig.h"
#include "chat/IMManager.h"
#include "chat/IMWebView.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/ChatTestPage.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Files shared in the chat: downloads into the application's data folder,
// the cleaned names they get there, opening, saving over the user's file,
// cancelling, and the one pending request.
class TestIMFiles : public QObject
{
    Q_OBJECT

public slots:
    // Invoked by name through QDesktopServices. It has to stay out of the private slots, because
    // Qt Test would run it there as a test.
    void onOpen(const QUrl& url) { m_opened << url.toLocalFile(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openDownloadsRenamesAndOpens();
    void takenNames_data();
    void takenNames();
    void hostileNamesAreCleaned_data();
    void hostileNamesAreCleaned();
    void serverNameStaysInTheDataFolder();
    void storedFileOpensAtOnceUntilDeleted();
    void saveAsReplacesTheUsersFile();
    void failedSaveKeepsTheDownload();
    void cancelledSaveDeletesTheDownload();
    void saveAsProposesAnExtensionFromTheUrl();
    void oneRequestForTheNextDownload();
    void failedResultKeepsTheRequest();
    void otherDownloadsAreLeftAlone();
    void exitMeetingCancelsRunningDownloads();
    void cleanupTestCase();

private:
    QString _request(const QString& url, const QString& msgId) const;
    // A finished download as the SDK reports it: the file written under `cacheName`.
    void _finish(const QString& url, const QString& cacheName, const QString& serverName, int status = 2);
    QList<QByteArray> _downloads() const;
    QList<QByteArray> _cancels() const;
    QString _calls() const;
    // The files a test left in the data folder.
    QStringList _newFiles() const;

    ZkTest::FakeKorvSdk m_sdk;
    // Local paths handed to the desktop for opening, in order; init() empties the list.
    QStringList m_opened;
    // Paths the manager suggested to the save chooser, in order. An entry also shows that the
    // chooser was asked at all.
    QStringList m_proposed;
    // The chooser's next answer. init() clears it, and an empty answer counts as the user
    // cancelling, so a test that wants a save must set it before the download finishes.
    QString m_choice;
    // Where received files land: the application's data folder.
    QString m_data;
    // Names present in the data folder when the test began; _newFiles() subtracts them.
    QStringList m_dataFiles;
    // Stands for the user's own folder. It lives as long as the test object and is not emptied
    // between tests, so file names in it must not clash from one test to another.
    QTemporaryDir m_userFolder;
};

void TestIMFiles::initTestCase()
{
    // The fake is put in place before the adaptor is initialised, so that init() runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Takes over file addresses for the whole process, so opening a file adds to m_opened instead
    // of starting a desktop program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "onOpen");
    m_data = ZkConfig::appDataDirectory();
    QVERIFY(QDir().mkpath(m_data));
    // Answers at once in place of a dialog, which would block the run. It reads m_choice when
    // called, so a test can change the answer between two saves.
    IMManager::instance()->setSavePathChooser([this](const QString& proposed) {
        m_proposed << proposed;
        return m_choice;
    });
}

void TestIMFiles::init()
{
    IMManager* chat = IMManager::instance();
    // Drops the previous test's meeting and its file records. Without this, an address used again
    // by the next data row could count as already downloaded.
    chat->exitMeeting();
    chat->configMeeting({{"url", chatTestPageUrl()}, {"meetingId", "M1"}});
    chat->loadIM();
    QVERIFY(chat->chatWindow());
    // Waits until the page has loaded and heard its two flags. Later checks look at the end of the
    // call log, which must not still be growing from the load. Loading a web page can be slow,
    // hence the 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(_calls().startsWith(QLatin1String("isHold true|isHost true")), 20000);
    // Cleared after exitMeeting(), which may have sent cancels for downloads the previous test
    // left running.
    m_sdk.clearRequests();
    m_opened.clear();
    m_proposed.clear();
    m_choice.clear();
    // Hidden files are included so that a leftover dot file would be noticed too.
    m_dataFiles = QDir(m_data).entryList(QDir::Files | QDir::Hidden);
}

// Qt Test runs this after a failed test as well, so a failure doesn't leave names behind that
// would change the numbering in the next test.
void TestIMFiles::cleanup()
{
    for (const QString& name : _newFiles())
        QFile::remove(QDir(m_data).filePath(name));
}

// The present listing minus the one taken in init(). With "a" there before and "a" and "b" there
// now, the result is "b".
QStringList TestIMFiles::_newFiles() const
{
    QStringList names = QDir(m_data).entryList(QDir::Files | QDir::Hidden);
    // removeOne() does nothing for a name that is no longer there, so a file deleted during the
    // test does no harm.
    for (const QString& name : m_dataFiles)
        names.removeOne(name);
    return names;
}

QString TestIMFiles::_request(const QString& url, const QString& msgId) const
{
    // The values go into the JSON unescaped, so they must hold no double quote or backslash; the
    // single quote in "m'1" is fine. The two-argument arg() fills both places in one pass, so a
    // "%2" inside an address would not be replaced.
    return QStringLiteral(R"({"url":"%1","msgId":"%2"})").arg(url, msgId);
}

// Status 2 stands for a finished download and is the one case in which a file is written and its
// path reported. Other values report an empty path. The file's content is its own address, so a
// test can recognise it after a move or copy.
void TestIMFiles::_finish(const QString& url, const QString& cacheName, const QString& serverName, int status)
{
    const QString path = QDir(m_data).filePath(cacheName);
    if (status == 2) {
        QFile file(path);
        // A failure here returns from this helper but not from the calling test, which goes on
        // with the failure recorded.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(url.toUtf8());
    }
    // These arrays own the bytes that the strings below are built from. The lambda refers to them
    // by reference, so it must have run before this function returns.
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray pathBytes = path.toUtf8();
    const QByteArray nameBytes = serverName.toUtf8();
    // Reported from a foreign thread, so the manager's reaction may come after fire() returns.
    // That is why the tests wait for the first effect with the QTRY macros.
    m_sdk.fire(
        [&](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkDownloadStatusInfo info;
            info.status = status;
            info.url = KorvSDK::ZkString(urlBytes.constData());
            info.localPath = KorvSDK::ZkString(status == 2 ? pathBytes.constData() : "");
            info.fileName = KorvSDK::ZkString(nameBytes.constData());
            callbacks.onDownloadStatusChanged(info);
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
}

// The addresses, in order, from the recorded requests numbered 177; the address is the first
// argument.
QList<QByteArray> TestIMFiles::_downloads() const
{
    QList<QByteArray> urls;
    for (const auto& request : m_sdk.requests(177))
        urls << request.arguments.value(0).toByteArray();
    return urls;
}

// The same for the requests numbered 178, which the tests expect when a download is cancelled.
QList<QByteArray> TestIMFiles::_cancels() const
{
    QList<QByteArray> urls;
    for (const auto& request : m_sdk.requests(178))
        urls << request.arguments.value(0).toByteArray();
    return urls;
}

// The page collects what it is told in an array named calls, joined here as for example "isHold
// true|isHost true". Without a window the result is empty, so a waiting check goes on polling
// instead of using a null pointer.
QString TestIMFiles::_calls() const
{
    IMWindow* window = IMManager::instance()->chatWindow();
    return window ? ZkTest::runScript(window->webView()->page(), QStringLiteral("calls.join('|')")).toString()
                  : QString();
}

void TestIMFiles::openDownloadsRenamesAndOpens()
{
    IMManager* chat = IMManager::instance();
    const QString url = QStringLiteral("https://files.test/d/report.pdf");
    // The single quote in the message id would end a single-quoted script string early if the id
    // were pasted into one.
    chat->onIMFileOpen(_request(url, QStringLiteral("m'1")));
    QCOMPARE(_downloads(), QList<QByteArray>{url.toUtf8()});
    // The second argument is the target folder, in the local file name encoding rather than as a
    // QString.
    QCOMPARE(m_sdk.requests(177).at(0).arguments.value(1).toByteArray(), QFile::encodeName(m_data));
    // The record stands at 1 as soon as the request is made, before the SDK has reported anything.
    QCOMPARE(chat->chatFiles().value(url).downloadStatus, 1);

    m_sdk.fire(
        [&](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkDownloadProgress progress;
            progress.id = KorvSDK::ZkString("https://files.test/d/report.pdf");
            progress.progress = 50;
            callbacks.onDownloadProgressChanged(progress);
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
    // The server's name comes quoted.
    _finish(url, QStringLiteral("0a1b2c"), QStringLiteral("\"report.pdf\""));
    const QString expected = QDir(m_data).filePath(QStringLiteral("report.pdf"));
    // Opening comes after the rename, so once this holds, the file checks below need no waiting of
    // their own.
    QTRY_COMPARE(m_opened, QStringList{expected});
    QVERIFY(QFile::exists(expected));
    QVERIFY(!QFile::exists(QDir(m_data).filePath(QStringLiteral("0a1b2c"))));
    QCOMPARE(chat->chatFiles().value(url).localStorePath, expected);
    QCOMPARE(chat->chatFiles().value(url).downloadStatus, 2);
    // The message id reaches the page as a literal, quote and all.
    QTRY_VERIFY(_calls().endsWith(QLatin1String("progress \"m'1\" 50|status \"m'1\" 2")));
}

// Each row gives the files already in the data folder, the name the server sends and the name
// under which the download should be opened.
void TestIMFiles::takenNames_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name") << QStringList() << "report.pdf" << "report.pdf";
    // A single existing file has no number to count from, so numbering begins at 1.
    QTest::newRow("taken once") << QStringList{"report.pdf"} << "report.pdf" << "report(1).pdf";
    QTest::newRow("taken thrice") << QStringList{"report.pdf", "report(1).pdf", "report(2).pdf"} << "report.pdf"
                                  << "report(3).pdf";
    // One past the number of the second-to-last name listed.
    QTest::newRow("gap") << QStringList{"report.pdf", "report(2).pdf"} << "report.pdf" << "report(3).pdf";
    // The name is cut at its first and last dots.
    QTest::newRow("dots in the name") << QStringList{"v1.2.notes.txt"} << "v1.2.notes.txt" << "v1(1).txt";
    // Without a dot, both the part before the first dot and the part after the last one are the
    // whole name, so README serves as its own extension.
    QTest::newRow("no extension") << QStringList{"README"} << "README" << "README(1).README";
    // The numbered name is taken too (names sort as text): the download opens where it came.
    QStringList numbered{"report.pdf", "report(10).pdf"};
    // Sorted as text, "report(10).pdf" falls between "report(1).pdf" and "report(2).pdf", and
    // "report.pdf" comes last. The second-to-last name is then "report(9).pdf", and 9 + 1 gives
    // the 10 that is already taken.
    for (int n = 1; n <= 9; ++n)
        numbered << QStringLiteral("report(%1).pdf").arg(n);
    QTest::newRow("numbered name taken") << numbered << "report.pdf" << "cachefile";
}

void TestIMFiles::takenNames()
{
    QFETCH(QStringList, present);
    QFETCH(QString, serverName);
    QFETCH(QString, expected);
    for (const QString& name : present) {
        QFile file(QDir(m_data).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("present");
    }
    // Several rows share an address. Each still starts a new download because init() has emptied
    // the records.
    const QString url = QStringLiteral("https://files.test/x/") + serverName;
    IMManager::instance()->onIMFileOpen(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cachefile"), serverName);
    QTRY_COMPARE(m_opened, QStringList{QDir(m_data).filePath(expected)});
    // The files that were there first must keep their bytes. A rename that overwrote one would
    // leave the address in it instead of "present".
    for (const QString& name : present) {
        QFile file(QDir(m_data).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("present"));
    }
}

// Pairs of the name the server sends and the name the file must end up with in the data folder.
void TestIMFiles::hostileNamesAreCleaned_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("expected");
    // U+202E makes the text after it display from right to left, so this name would look like
    // "Bobexe.png" while being an .exe file. Dropping the character brings the real extension back
    // into view.
    QTest::newRow("bidirectional override") << QStringLiteral("\"Bob\u202Egnp.exe\"") << "Bobgnp.exe";
    QTest::newRow("isolates") << QStringLiteral("\u2067x\u2069.txt") << "x.txt";
    // Only the escape character itself goes. The "[31m" after it is ordinary text and stays.
    QTest::newRow("control characters") << QStringLiteral("a\nb\rc\x1b[31m.txt") << "abc[31m.txt";
    // Without its leading dot the file is no longer hidden on Unix systems.
    QTest::newRow("dot file") << "\".bashrc\""
                              << "bashrc";
    // Stripping the dots leaves nothing, and an underscore stands in so that the name isn't empty.
    QTest::newRow("dots only") << "..."
                               << "_";
    // What a NUL in the quoted name leaves of it.
    QTest::newRow("quote a NUL cut leaves") << "\"notes.txt"
                                            << "notes.txt";
    QTest::newRow("path") << "\"../../escape.sh\""
                          << "escape.sh";
    // The limit counts UTF-8 bytes, not characters. This character takes 3 bytes, so 83 of them
    // and ".pdf" make 249 + 4 = 253 bytes, while 84 would make 256, over the usual limit of 255.
    // The extension survives the cut.
    QTest::newRow("too long, CJK") << QString(120, QChar(0x6587)) + QStringLiteral(".pdf")
                                   << QString(83, QChar(0x6587)) + QStringLiteral(".pdf");
    // One byte per character here: 251 + 4 fills the 255 exactly.
    QTest::newRow("too long, ASCII") << QString(300, QLatin1Char('a')) + QStringLiteral(".txt")
                                     << QString(251, QLatin1Char('a')) + QStringLiteral(".txt");
}

void TestIMFiles::hostileNamesAreCleaned()
{
    QFETCH(QString, serverName);
    QFETCH(QString, expected);
    const QString url = QStringLiteral("https://files.test/h/file");
    IMManager::instance()->onIMFileOpen(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cache-h"), serverName);
    QTRY_COMPARE(m_opened, QStringList{QDir(m_data).filePath(expected)});
    QVERIFY(QFile::exists(m_opened.at(0)));
    // Exactly one new file: the download was renamed, with no copy left under "cache-h".
    QCOMPARE(_newFiles(), QStringList{expected});
    // Neither the group nor other users may read a received file, though _finish() created it with
    // default permissions.
    QCOMPARE(QFileInfo(m_opened.at(0)).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
}

void TestIMFiles::serverNameStaysInTheDataFolder()
{
    const QString url = QStringLiteral("https://files.test/z/x");
    IMManager::instance()->onIMFileOpen(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cache-z"), QStringLiteral("\"../../escape.sh\""));
    QTRY_COMPARE(m_opened, QStringList{QDir(m_data).filePath(QStringLiteral("escape.sh"))});
    // Looks two folders above the data folder, where the name would have led if it had been joined
    // to the path unchanged.
    QVERIFY(!QFile::exists(QDir(m_data).filePath(QStringLiteral("../../escape.sh"))));
}

void TestIMFiles::storedFileOpensAtOnceUntilDeleted()
{
    IMManager* chat = IMManager::instance();
    const QString url = QStringLiteral("https://files.test/s/slides.pdf");
    chat->onIMFileOpen(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cache-s"), QStringLiteral("slides.pdf"));
    QTRY_COMPARE(m_opened.size(), 1);
    m_sdk.clearRequests();
    const QString calls = _calls();

    chat->onIMFileOpen(_request(url, QStringLiteral("m1")));
    // Compared without waiting: a stored file is opened within the call itself, with no download
    // and no further word to the page.
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.at(1), m_opened.at(0));
    QVERIFY(_downloads().isEmpty());
    QCOMPARE(_calls(), calls);

    // The record still names the path, but the file is gone. The manager has to look at the disk,
    // not just at the record, before it opens anything.
    QVERIFY(QFile::remove(m_opened.at(0)));
    chat->onIMFileOpen(_request(url, QStringLiteral("m1")));
    QCOMPARE(_downloads(), QList<QByteArray>{url.toUtf8()});
}

void TestIMFiles::saveAsReplacesTheUsersFile()
{
    IMManager* chat = IMManager::instance();
    const QString url = QStringLiteral("https://files.test/a/agenda.pdf");
    const QString target = m_userFolder.filePath(QStringLiteral("mine.pdf"));
    {
        // The inner block closes the file before the manager replaces it.
        QFile user(target);
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("the user's old file");
    }
    m_choice = target;
    chat->onIMFileSaveAs(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cache-a"), QStringLiteral("\"agenda.pdf\""));
    QTRY_COMPARE(m_proposed.size(), 1);
    // The suggestion is the user's download folder plus the server's name without its quotes, not
    // the name under which the SDK stored the file.
    QCOMPARE(m_proposed.at(0), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
                                   QStringLiteral("/agenda.pdf"));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The address is what _finish() wrote, so the old text has been replaced, not added to.
    QCOMPARE(saved.readAll(), url.toUtf8());
    QVERIFY(!(saved.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
    QVERIFY(!QFile::exists(QDir(m_data).filePath(QStringLiteral("cache-a"))));
    // The record follows the file to the user's folder, which is what lets the second save below
    // do without a download.
    QCOMPARE(chat->chatFiles().value(url).localStorePath, target);
    QVERIFY(m_opened.isEmpty());

    // Saved again from the stored copy: it replaces the chosen file too.
    const QString second = m_userFolder.filePath(QStringLiteral("second.pdf"));
    {
        QFile user(second);
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("old");
    }
    m_choice = second;
    m_sdk.clearRequests();
    // The stored copy is used within the call, so the checks after it don't wait.
    chat->onIMFileSaveAs(_request(url, QStringLiteral("m1")));
    QVERIFY(_downloads().isEmpty());
    QFile copy(second);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), url.toUtf8());
    // The second save copies. Moving would take away the file the user saved first.
    QVERIFY(QFile::exists(target));
}

void TestIMFiles::failedSaveKeepsTheDownload()
{
    IMManager* chat = IMManager::instance();
    const QString url = QStringLiteral("https://files.test/f/plan.pdf");
    // A folder that is not there: the move fails.
    m_choice = m_userFolder.filePath(QStringLiteral("gone/plan.pdf"));
    chat->onIMFileSaveAs(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cache-f"), QStringLiteral("plan.pdf"));
    QTRY_COMPARE(m_proposed.size(), 1);
    // Still under its cache name: a failed move must not cost the user the downloaded bytes.
    QVERIFY(QFile::exists(QDir(m_data).filePath(QStringLiteral("cache-f"))));
    // The record names the chosen path; as no file is there, the next request downloads again.
    QCOMPARE(chat->chatFiles().value(url).localStorePath, m_choice);
    m_sdk.clearRequests();
    chat->onIMFileOpen(_request(url, QStringLiteral("m1")));
    QCOMPARE(_downloads(), QList<QByteArray>{url.toUtf8()});
}

void TestIMFiles::cancelledSaveDeletesTheDownload()
{
    IMManager* chat = IMManager::instance();
    const QString url = QStringLiteral("https://files.test/c/notes.txt");
    // m_choice is still empty from init(), so the chooser's answer is a cancel.
    chat->onIMFileSaveAs(_request(url, QStringLiteral("m1")));
    _finish(url, QStringLiteral("cache-c"), QStringLiteral("notes.txt"));
    QTRY_COMPARE(m_proposed.size(), 1);
    QVERIFY(!QFile::exists(QDir(m_data).filePath(QStringLiteral("cache-c"))));
    // The download itself did finish, so the status stays 2. The empty path is what makes the next
    // request download again.
    QCOMPARE(chat->chatFiles().value(url).downloadStatus, 2);
    QCOMPARE(chat->chatFiles().value(url).localStorePath, QString());
    m_sdk.clearRequests();
    chat->onIMFileSaveAs(_request(url, QStringLiteral("m1")));
    QCOMPARE(_downloads(), QList<QByteArray>{url.toUtf8()});
}

void TestIMFiles::saveAsProposesAnExtensionFromTheUrl()
{
    const QString url = QStringLiteral("https://files.test/e/f.docx?x=1");
    IMManager::instance()->onIMFileSaveAs(_request(url, QStringLiteral("m1")));
    // With no name from the server, the cache name is used. The extension comes from the address
    // with its query cut off: "f.docx?x=1" gives "docx", hence "cache-e.docx".
    _finish(url, QStringLiteral("cache-e"), QString());
    QTRY_COMPARE(m_proposed.size(), 1);
    QCOMPARE(m_proposed.at(0), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
                                   QStringLiteral("/cache-e.docx"));
}

void TestIMFiles::oneRequestForTheNextDownload()
{
    IMManager* chat = IMManager::instance();
    const QString first = QStringLiteral("https://files.test/1/open-me.txt");
    const QString second = QStringLiteral("https://files.test/2/save-me.txt");
    chat->onIMFileOpen(_request(first, QStringLiteral("a")));
    chat->onIMFileSaveAs(_request(second, QStringLiteral("b")));
    // The last request is the one that waits, and the first chat download to
    // finish carries it out: the first file is offered for saving.
    _finish(first, QStringLiteral("cache-1"), QStringLiteral("open-me.txt"));
    QTRY_COMPARE(m_proposed.size(), 1);
    QCOMPARE(QFileInfo(m_proposed.at(0)).fileName(), QStringLiteral("open-me.txt"));
    _finish(second, QStringLiteral("cache-2"), QStringLiteral("save-me.txt"));
    // Waiting for the page to hear of the second file shows that its result has been handled;
    // without that, the unchanged count below would prove nothing.
    QTRY_VERIFY(_calls().endsWith(QLatin1String("status \"b\" 2")));
    QCOMPARE(m_proposed.size(), 1);
    // The open request was replaced by the save request, so neither file was opened.
    QVERIFY(m_opened.isEmpty());
}

void TestIMFiles::failedResultKeepsTheRequest()
{
    IMManager* chat = IMManager::instance();
    const QString url = QStringLiteral("https://files.test/f/retry.txt");
    chat->onIMFileOpen(_request(url, QStringLiteral("m1")));
    // Status 3 comes with no file and an empty path. The page is told, but the waiting open
    // request is not used up.
    _finish(url, QString(), QString(), 3);
    QTRY_VERIFY(_calls().endsWith(QLatin1String("status \"m1\" 3")));
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(chat->chatFiles().value(url).downloadStatus, 3);
    // A later finished download of the same file still opens it.
    _finish(url, QStringLiteral("cache-f"), QStringLiteral("retry.txt"));
    QTRY_COMPARE(m_opened.size(), 1);
}

void TestIMFiles::otherDownloadsAreLeftAlone()
{
    IMManager* chat = IMManager::instance();
    const QString avatar = QStringLiteral("https://avatars.test/alice.png");
    // No chat request was made for this address, so its result belongs to some other part of the
    // program.
    _finish(avatar, QStringLiteral("avatar-cache"), QStringLiteral("alice.png"));
    m_sdk.fire(
        [](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkDownloadProgress progress;
            progress.id = KorvSDK::ZkString("https://avatars.test/alice.png");
            progress.progress = 10;
            callbacks.onDownloadProgressChanged(progress);
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
    // Nothing announces that a result was ignored, so a fixed pause gives a wrong reaction time to
    // show.
    QTest::qWait(200);
    QVERIFY(chat->chatFiles().isEmpty());
    // The file must keep its cache name, since whoever asked for it will look for it there.
    QVERIFY(QFile::exists(QDir(m_data).filePath(QStringLiteral("avatar-cache"))));
    QVERIFY(m_opened.isEmpty());
    // A cancel goes to the SDK with the page's address as it stands.
    chat->onIMFileCancelDownload(_request(avatar, QString()));
    QCOMPARE(_cancels(), QList<QByteArray>{avatar.toUtf8()});
    const QString url = QStringLiteral("https://files.test/g/big.iso");
    chat->onIMFileOpen(_request(url, QStringLiteral("m1")));
    chat->onIMFileCancelDownload(_request(url, QString()));
    // The record of requests wasn't cleared in between, so both cancels are listed in order.
    QCOMPARE(_cancels(), (QList<QByteArray>{avatar.toUtf8(), url.toUtf8()}));
}

void TestIMFiles::exitMeetingCancelsRunningDownloads()
{
    IMManager* chat = IMManager::instance();
    const QString done = QStringLiteral("https://files.test/h/done.txt");
    const QString running = QStringLiteral("https://files.test/h/running.txt");
    chat->onIMFileOpen(_request(done, QStringLiteral("m1")));
    _finish(done, QStringLiteral("cache-h"), QStringLiteral("done.txt"));
    // The first download must have been handled before the meeting ends, or it would still count
    // as running and be cancelled too.
    QTRY_COMPARE(m_opened.size(), 1);
    chat->onIMFileOpen(_request(running, QStringLiteral("m2")));
    chat->exitMeeting();
    // One cancel, for the unfinished download. The finished one needs none.
    QCOMPARE(_cancels(), QList<QByteArray>{running.toUtf8()});
    QVERIFY(chat->chatFiles().isEmpty());
}

void TestIMFiles::cleanupTestCase()
{
    // Web views must not outlive the application object.
    IMManager::instance()->exitMeeting();
    // The event loop no longer runs at this point, so deletions put off with deleteLater() are
    // carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The include after this line brings in the moc code, which is needed because the Q_OBJECT class
// is declared in a source file and not in a header.
ZK_TEST_MAIN(TestIMFiles)
#include "tst_imfiles.moc"
