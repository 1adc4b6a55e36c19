#include "shell/ZkDesktopOpener.h"
#include "support/TestEnvironment.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

// A browser the client starts keeps the user's file mask, not the client's.
class TestDesktopOpener : public QObject
{
    Q_OBJECT

private slots:
    void openedProgramsGetTheUsersMask();
};

void TestDesktopOpener::openedProgramsGetTheUsersMask()
{
    QTemporaryDir dir;
    // A recording stand-in for the desktop's opener, first on PATH.
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s %s\\n' \"$(umask)\" \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
                 "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    opener.close();
    QFile::setPermissions(opener.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + qgetenv("PATH"));

    const mode_t userMask = ::umask(077);
    ZkDesktopOpener::install(022);
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("https://example.test/a?b=c d"))));
    const mode_t clientMask = ::umask(userMask);
    // The client's own mask is back at once.
    QCOMPARE(clientMask, mode_t(077));

    QFile opened(dir.filePath(QStringLiteral("opened")));
    QTRY_VERIFY_WITH_TIMEOUT(opened.exists(), 10000);
    QVERIFY(opened.open(QIODevice::ReadOnly));
    QCOMPARE(opened.readAll().trimmed(), QByteArray("0022 https://example.test/a?b=c%20d"));
}

ZK_TEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
