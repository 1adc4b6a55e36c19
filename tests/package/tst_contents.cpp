/*
 * Checks a finished .deb from outside, with the packaging tools of the machine the test runs on.
 * The first step finds the package of this build's version, reads its tar listing into one map and
 * unpacks its files into a temporary folder; the later tests depend on that state but do not
 * change it. The listing answers questions about modes, links and stray paths, and the unpacked
 * copy those about file contents. Installing and purging work on the package itself, in a separate
 * root made for that one test. A missing validator, such as lintian or desktop-file-validate,
 * fails its test instead of skipping it.
 */
#include "PackageTools.h"
#include "app/ZkApp.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

// The package as the package tools see it: its name and fields, its file
// list against the install layout, its menu entry, lintian, and a whole
// install and purge in a throwaway root.
class TestPackageContents : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others, and runs none of them if it fails, so the tests
    // below can rely on the members it fills.
    void initTestCase();
    void nameAndFields();
    // Qt Test pairs this with layout() by the _data suffix and runs layout() once for each row
    // added here.
    void layout_data();
    void layout();
    void nothingOutsideTheLayout();
    void librariesBesideTheProgram();
    void desktopEntries();
    void lintianFindsNoError();
    void installsAndPurgesCleanly();

private:
    // Path of the package under test, empty until initTestCase() has found exactly one for this
    // version.
    QString m_deb;
    // Path (without "./") to the tar listing's mode and, for links, target.
    QHash<QString, QPair<QString, QString>> m_entries;
    // The package's files without any installation; the folder is deleted with the test object.
    QTemporaryDir m_unpacked;
};

namespace {
// Copied during static initialisation. The header's constant is defined earlier in the same
// translation unit, so it already has its value here.
const QString kId = PackageTools::kPackage;
// No leading slash, unlike PackageTools::kInstallRoot: it has to match the keys of m_entries and
// be joined to the unpacked folder's path.
const QString kRoot = QStringLiteral("opt/apps/com.mivolane.linuxclient");

// Decides by the first four bytes, not by name or mode, so the data files in the program's folder
// are passed over. A file that cannot be opened or is shorter than four bytes counts as not ELF.
bool isElf(const QString& path)
{
    // The literal below is split because a hex escape takes every hex digit that follows: in one
    // piece, the E of ELF would become part of the escape.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF");
}
} // namespace

void TestPackageContents::initTestCase()
{
    // builtPackage() gives an empty path when no package matches, but also when several do, for
    // example one version built for two architectures.
    m_deb = PackageTools::builtPackage();
    QVERIFY2(!m_deb.isEmpty(), "no package in build/package: package.build makes it");
    QString listing;
    // dpkg-deb -c prints one line per entry in the style of tar -tv. Its error output is merged
    // into the same text, so a stray message is parsed below like an entry.
    QCOMPARE(PackageTools::run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb}, &listing), 0);
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "-rwxr-xr-x root/root 123 2026-01-01 10:00 ./path[ -> target]"
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Mode, owner, size, date and time fill fields 0 to 4, so the path starts at field 5 and a
        // valid line has at least six fields.
        QVERIFY(parts.size() >= 6);
        // Splitting at spaces has also cut up the link arrow and names with a space in them;
        // joining the rest puts them together again.
        QString path = parts.mid(5).join(QLatin1Char(' '));
        QString target;
        // For "./a -> b" the arrow is found at 3: the target is what follows its four characters,
        // "b", and the path becomes "./a".
        const int arrow = path.indexOf(QLatin1String(" -> "));
        if (arrow > 0) {
            target = path.mid(arrow + 4);
            path = path.left(arrow);
        }
        // Keys are plain relative paths: "./usr/bin/" is stored as "usr/bin". The tests look paths
        // up in exactly this form.
        if (path.startsWith(QLatin1String("./")))
            path = path.mid(2);
        if (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        // The archive's own root, "./", has become empty by now and is left out.
        if (!path.isEmpty())
            m_entries.insert(path, qMakePair(parts.at(0), target));
    }
    // -x extracts the files only: no package database is touched and nothing is run.
    QCOMPARE(PackageTools::run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_unpacked.path()}), 0);
}

void TestPackageContents::nameAndFields()
{
    const QString version = ZkApp::appVersion();
    QCOMPARE(PackageTools::field(m_deb, QStringLiteral("Package")), kId);
    // The project's one version number, which the About dialog and the upgrade check report too.
    QCOMPARE(PackageTools::field(m_deb, QStringLiteral("Version")), version);
    // dpkg ends its answer with a newline, hence the trimming below. With version 1.2.3 on a
    // 64-bit PC, the expected name ends in "_1.2.3_amd64.deb".
    QString arch;
    PackageTools::run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}, &arch);
    // builtPackage() has already matched the id and version; what this adds is that the
    // architecture is the build machine's own.
    QCOMPARE(QFileInfo(m_deb).fileName(), QStringLiteral("%1_%2_%3.deb").arg(kId, version, arch.trimmed()));

    // Computed from the libraries: Debian's Qt, X11 and keychain packages;
    // MMKV is inside, and the client's own libraries are not looked for outside.
    const QString depends = PackageTools::field(m_deb, QStringLiteral("Depends"));
    // A failure prints the whole Depends field, which shows at once whether a dependency is
    // missing or only has another name.
    for (const char* needed : {"libqt5core5a", "libqt5widgets5", "libqt5webenginewidgets5", "libqt5keychain1",
                               "libx11-6", "libc6", "libqt5sql5-sqlite", "libqt5svg5"})
        QVERIFY2(depends.contains(QLatin1String(needed)), qPrintable(depends));
    QVERIFY2(!depends.contains(QLatin1String("mmkv"), Qt::CaseInsensitive), qPrintable(depends));
    QVERIFY2(!depends.contains(QLatin1String("zk_")), qPrintable(depends));
}

void TestPackageContents::layout_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mode");
    // A prefix of the listed mode, not the whole of it: "-rw" accepts both "-rw-r--r--" and
    // "-rwxr-xr-x", so the libraries may have the execute bits or not. Where the exact rights
    // matter, the row gives all ten characters.
    QTest::addColumn<QString>("target");
    // An empty target in the rows says that the entry must not be a symbolic link. The leading "-"
    // of the mode demands a regular file as well.
    const QString bin = kRoot + QStringLiteral("/files/bin/");
    QTest::newRow("program") << bin + QStringLiteral("mivolane") << "-rwxr-xr-x" << "";
    QTest::newRow("stand-in SDK") << bin + QStringLiteral("librtcsdk.so") << "-rw" << "";
    QTest::newRow("stand-in scenario") << bin + QStringLiteral("rtcsdk-scenario.json") << "-rw-r--r--" << "";
    QTest::newRow("foundation with MMKV") << bin + QStringLiteral("libzk_app.so") << "-rw" << "";
    QTest::newRow("web pages and their engine") << bin + QStringLiteral("libzk_web.so") << "-rw" << "";
    // Loaded by file name when first needed, not linked by the program.
    QTest::newRow("meeting window") << bin + QStringLiteral("libzk_meeting.so") << "-rw" << "";
    QTest::newRow("in-meeting features") << bin + QStringLiteral("libzk_features.so") << "-rw" << "";
    QTest::newRow("sharing") << bin + QStringLiteral("libzk_share.so") << "-rw" << "";
    QTest::newRow("Wayland capture") << bin + QStringLiteral("libzk_sharewayland.so") << "-rw" << "";
    QTest::newRow("chat") << bin + QStringLiteral("libzk_chat.so") << "-rw" << "";
    QTest::newRow("effects pack") << bin + QStringLiteral("ZkVirtualBackground.rcc") << "-rw-r--r--" << "";
    QTest::newRow("ring tone") << kRoot + QStringLiteral("/files/resources/ring.wav") << "-rw-r--r--" << "";
    QTest::newRow("entry tone") << kRoot + QStringLiteral("/files/resources/enter.wav") << "-rw-r--r--" << "";
    QTest::newRow("about logo") << kRoot + QStringLiteral("/files/resources/login_logo.png") << "-rw-r--r--" << "";
    QTest::newRow("own entry") << kRoot + QStringLiteral("/entries/applications/") + kId + QStringLiteral(".desktop")
                               << "-rw-r--r--" << "";
    QTest::newRow("own icon") << kRoot + QStringLiteral("/entries/icons/hicolor/scalable/apps/") + kId +
                                     QStringLiteral(".svg")
                              << "-rw-r--r--" << "";
    QTest::newRow("menu entry") << QStringLiteral("usr/share/applications/") + kId + QStringLiteral(".desktop")
                                << "-rw-r--r--" << "";
    QTest::newRow("theme icon") << QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + kId +
                                       QStringLiteral(".svg")
                                << "-rw-r--r--" << "";
    // arg() replaces both %1 in the path, so 48 gives "48x48". These sizes are the ones
    // desktopEntries() opens and looks into.
    for (const int size : {48, 64, 128, 256}) {
        const QString icon = QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) + kId + QStringLiteral(".png");
        // newRow() copies its name, so the temporary from qPrintable() may go away after the
        // statement.
        QTest::newRow(qPrintable(icon)) << icon << "-rw-r--r--" << "";
    }
    QTest::newRow("software centre") << QStringLiteral("usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml")
                                     << "-rw-r--r--" << "";
    QTest::newRow("command") << QStringLiteral("usr/bin/mivolane") << "-rwxr-xr-x" << "";
    QTest::newRow("copyright") << QStringLiteral("usr/share/doc/") + kId + QStringLiteral("/copyright")
                               << "-rw-r--r--" << "";
}

void TestPackageContents::layout()
{
    QFETCH(QString, path);
    QFETCH(QString, mode);
    QFETCH(QString, target);
    // Tested first because value() returns an empty pair for an unknown path, which would fail
    // below without naming the missing file.
    QVERIFY2(m_entries.contains(path), qPrintable(path));
    QVERIFY2(m_entries.value(path).first.startsWith(mode), qPrintable(m_entries.value(path).first));
    QCOMPARE(m_entries.value(path).second, target);
    // Both icons and both entries are the same file.
    if (path.endsWith(QLatin1String(".svg")) || path.endsWith(QLatin1String(".desktop"))) {
        // Each copy is compared with the one source of the same name under packaging/. The
        // package's own entry and the menu entry are thus held equal to each other without being
        // compared directly.
        QFile copy(m_unpacked.filePath(path));
        QFile source(ZkTest::sourceDir() + QStringLiteral("/packaging/") + QFileInfo(path).fileName());
        QVERIFY(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), source.readAll());
    }
}

// The reverse of layout(): that one asks whether the expected files are there, this one whether
// anything else is. A new file outside the two package folders has to be added here, or this test
// fails.
void TestPackageContents::nothingOutsideTheLayout()
{
    // Paths allowed one by one. They are compared whole, so a sibling in the same folder is not
    // covered by them.
    const QStringList fixed{QStringLiteral("usr/bin/mivolane"),
                            QStringLiteral("usr/share/applications/") + kId + QStringLiteral(".desktop"),
                            QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + kId + QStringLiteral(".svg"),
                            QStringLiteral("usr/share/doc/") + kId + QStringLiteral("/copyright"),
                            QStringLiteral("usr/share/doc/") + kId + QStringLiteral("/changelog.gz"),
                            QStringLiteral("usr/share/lintian/overrides/") + kId,
                            QStringLiteral("usr/share/man/man1/mivolane.1.gz"),
                            QStringLiteral("usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml")};
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        // Parent folders such as usr/share are entries of their own in the listing; only files and
        // links are judged.
        if (it.value().first.startsWith(QLatin1Char('d')))
            continue;
        const QString& path = it.key();
        // The back reference makes both numbers agree: 48x48 passes and 48x64 does not. The size
        // itself is left open, so another square size needs no change here.
        const bool themeIcon = QRegularExpression(QStringLiteral("^usr/share/icons/hicolor/(\\d+)x\\1/apps/") + kId +
                                                  QStringLiteral("\\.png$"))
                                   .match(path)
                                   .hasMatch();
        const bool inLayout = path.startsWith(kRoot + QStringLiteral("/files/")) ||
                              path.startsWith(kRoot + QStringLiteral("/entries/")) || fixed.contains(path) || themeIcon;
        QVERIFY2(inLayout, qPrintable(path));
        // Build leftovers never ship: split debug information, object files, test programs.
        QVERIFY2(!path.contains(QRegularExpression(QStringLiteral("\\.(dwo|o|a|cmake)$|/tst_"))), qPrintable(path));
    }
}

void TestPackageContents::librariesBesideTheProgram()
{
    // Every library of our own that a binary needs ships beside it, and the
    // binaries look for libraries beside themselves only, never in a build tree.
    const QString bin = m_unpacked.filePath(kRoot + QStringLiteral("/files/bin"));
    // Counts the binaries examined, for the check after the loop.
    int elves = 0;
    for (const QString& name : QDir(bin).entryList(QDir::Files)) {
        const QString path = bin + QLatin1Char('/') + name;
        if (!isElf(path))
            continue;
        ++elves;
        QString dynamic;
        QCOMPARE(PackageTools::run(QStringLiteral("readelf"), {QStringLiteral("-d"), path}, &dynamic), 0);
        // Picks the project's own names out of readelf's lines: "(NEEDED) Shared library:
        // [libzk_app.so]" captures "libzk_app.so", while "[libc.so.6]" is not matched and is left
        // to the package's dependencies. The dot does not match a newline, so a match stays on one
        // line.
        const QRegularExpression needed(QStringLiteral("\\(NEEDED\\).*\\[(lib(zk_|rtcsdk)[^\\]]+)\\]"));
        for (auto match = needed.globalMatch(dynamic); match.hasNext();) {
            const QString library = match.next().captured(1);
            // The name checked is the one the loader will ask for, so a file shipped under a
            // different name does not count.
            QVERIFY2(QFile::exists(bin + QLatin1Char('/') + library), qPrintable(name + QStringLiteral(" needs ") + library));
        }
        // The whole search path has to be $ORIGIN, which the loader replaces with the binary's own
        // folder. "$ORIGIN:/some/build/lib" fails, and a binary with no search path at all passes,
        // since the loop then has nothing to compare.
        const QRegularExpression searchPath(QStringLiteral("\\((RPATH|RUNPATH)\\).*\\[([^\\]]*)\\]"));
        for (auto match = searchPath.globalMatch(dynamic); match.hasNext();)
            QCOMPARE(match.next().captured(2), QStringLiteral("$ORIGIN"));
        // The test below is for "not stripped" because the word "stripped" alone appears in both
        // of the tool's answers.
        QString kind;
        PackageTools::run(QStringLiteral("file"), {QStringLiteral("-b"), path}, &kind);
        QVERIFY2(!kind.contains(QLatin1String("not stripped")), qPrintable(name));
    }
    // At least eleven binaries must have been examined. Without this, a moved or empty folder
    // would pass with nothing checked.
    QVERIFY(elves > 10);
}

void TestPackageContents::desktopEntries()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is not installed (desktop-file-utils)");
    const QString entry = m_unpacked.filePath(QStringLiteral("usr/share/applications/") + kId + QStringLiteral(".desktop"));
    QString output;
    // The validator can print warnings and hints and still exit with 0, so silence is required
    // too. Both output streams arrive in the one string.
    QVERIFY2(PackageTools::run(validator, {entry}, &output) == 0 && output.trimmed().isEmpty(), qPrintable(output));

    // Only the main group is read, and each line is cut at its first "=", so later ones stay in
    // the value. Translated keys keep their suffix, as in "Name[zh_CN]".
    const QHash<QString, QString> desktop = PackageTools::desktopEntry(entry);
    QCOMPARE(desktop.value(QStringLiteral("Exec")), QStringLiteral("mivolane %u"));
    QCOMPARE(desktop.value(QStringLiteral("Icon")), kId);
    QCOMPARE(desktop.value(QStringLiteral("MimeType")), QStringLiteral("x-scheme-handler/kestro-private-mivo;"));
    QCOMPARE(desktop.value(QStringLiteral("Categories")), QStringLiteral("Network;VideoConference;"));
    // The window class the client's windows carry (the program's name), so
    // that docks group its windows under this entry.
    QCOMPARE(desktop.value(QStringLiteral("StartupWMClass")), QStringLiteral("mivolane"));
    QVERIFY(!desktop.value(QStringLiteral("Name")).isEmpty());
    QVERIFY(desktop.value(QStringLiteral("Name[zh_CN]")).contains(QStringLiteral("视频会议")));
    // Keywords need 1.1 or later; 1.4 is the newest this system's validator knows.
    QCOMPARE(desktop.value(QStringLiteral("Version")), QStringLiteral("1.4"));
    // Qt's windows end the launcher's start-up notice when the first one maps.
    QCOMPARE(desktop.value(QStringLiteral("StartupNotify")), QStringLiteral("true"));

    // The theme's pictures of each size, drawn from the SVG: the size of their folder, not blank.
    for (const int size : {48, 64, 128, 256}) {
        // A file that is missing or cannot be decoded gives a null image of size 0x0, so the size
        // comparison stops the test before any pixel is read.
        const QImage icon(m_unpacked.filePath(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) + kId +
                                              QStringLiteral(".png")));
        QCOMPARE(icon.size(), QSize(size, size));
        // The SVG's blue square with its white camera: blue at the edge's middle, white inside.
        QCOMPARE(QColor(icon.pixel(size / 10, size / 2)).name(), QStringLiteral("#2d8cff"));
        // The point is given on a grid of 64 and scaled with integer division: x is 19 of 48, 26
        // of 64, 52 of 128 and 104 of 256. If the drawing changes, this point and the one above
        // must still fall on plain white and plain blue.
        QCOMPARE(QColor(icon.pixel(size * 26 / 64, size / 2)).name(), QStringLiteral("#ffffff"));
    }

    // The software centres' description: valid, of this release, naming the menu entry.
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    QVERIFY2(!appstream.isEmpty(), "appstreamcli is not installed (appstream)");
    const QString metainfo = m_unpacked.filePath(QStringLiteral("usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml"));
    // --no-net keeps the validator from looking up web addresses, so the result does not depend on
    // a connection.
    QVERIFY2(PackageTools::run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo}, &output) == 0,
             qPrintable(output));
    QFile metainfoFile(metainfo);
    QVERIFY(metainfoFile.open(QIODevice::ReadOnly));
    const QByteArray description = metainfoFile.readAll();
    // The text searched for ends at the opening quote of the date: the version must be this
    // build's, while the date may be anything.
    QVERIFY(description.contains("<release version=\"" + ZkApp::appVersion().toUtf8() + "\" date=\""));
    QVERIFY(description.contains("<launchable type=\"desktop-id\">" + kId.toUtf8() + ".desktop</launchable>"));
}

void TestPackageContents::lintianFindsNoError()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    QVERIFY2(!lintian.isEmpty(), "lintian is not installed");
    QString output;
    // Every severity named after --fail-on turns into a failing exit code, and -I, -E and
    // --pedantic bring out tags that are hidden by default. The limit is nine minutes in place of
    // run()'s usual five; a run that exceeds it is killed and gives -1.
    const int code = PackageTools::run(lintian,
                                       {QStringLiteral("--allow-root"), QStringLiteral("--pedantic"), QStringLiteral("-I"),
                                        QStringLiteral("-E"), QStringLiteral("--fail-on"),
                                        QStringLiteral("error,warning,info,pedantic,experimental"), m_deb},
                                       &output, 540000);
    QVERIFY2(code == 0, qPrintable(output));
    // No tag at any level, but those overridden.
    QVERIFY2(!output.contains(QRegularExpression(QStringLiteral("^[EWIPX]: "), QRegularExpression::MultilineOption)),
             qPrintable(output));

    // Each override says why, in the comment above it.
    QFile overrides(ZkTest::sourceDir() + QStringLiteral("/packaging/lintian-overrides"));
    // Read from the source tree, where the reasons are written, not from the package.
    QVERIFY(overrides.open(QIODevice::ReadOnly));
    bool reasonGiven = false;
    for (const QString& line : QString::fromUtf8(overrides.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#'))) {
            reasonGiven = true;
            continue;
        }
        // An override reached before any comment line fails, and the message shows that override.
        QVERIFY2(reasonGiven, qPrintable(line));
    }
}

void TestPackageContents::installsAndPurgesCleanly()
{
    // A user's own files, which neither installing nor purging may touch.
    const QString userData = QDir::homePath() + QStringLiteral("/.local/share/mivolane");
    // Written before the install and read again after the purge, so that both steps happen while
    // the file exists.
    QDir().mkpath(userData);
    QFile keep(userData + QStringLiteral("/keep"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    // Closing writes the content to disk, and it lets the same object be opened for reading at the
    // end.
    keep.close();

    // A fresh root with an empty package database: the machine's own packages are not changed, and
    // a copy installed there has no influence on the result.
    PackageTools::ThrowawayRoot root;
    QString output;
    // install() goes through ThrowawayRoot::dpkg(), which also refreshes the caches afterwards.
    // The check of mimeinfo.cache below relies on that.
    QVERIFY2(root.install(m_deb, &output) == 0, qPrintable(output));
    QCOMPARE(root.installedVersion(), ZkApp::appVersion());
    QVERIFY(QFileInfo(root.clientPath()).isExecutable());
    QVERIFY(QFileInfo(root.path() + QStringLiteral("/usr/bin/mivolane")).isExecutable());
    // No maintainer scripts: the refresh of the menus' and icons' caches is
    // left to the triggers of the packages that keep them.
    QString control;
    QVERIFY(PackageTools::run(QStringLiteral("dpkg-deb"), {QStringLiteral("--ctrl-tarfile"), m_deb}, &control) == 0);
    QVERIFY2(!control.contains(QLatin1String("postinst")) && !control.contains(QLatin1String("postrm")) &&
                 !control.contains(QLatin1String("prerm")) && !control.contains(QLatin1String("preinst")),
             "the package carries maintainer scripts");
    // These trigger files are read from the machine's own dpkg database, not from the throwaway
    // root, so both packages must be installed where the test runs. They show that a real system
    // would do the refresh that ThrowawayRoot carries out itself.
    for (const auto& trigger : {qMakePair(QStringLiteral("desktop-file-utils"), QStringLiteral("/usr/share/applications")),
                                qMakePair(QStringLiteral("hicolor-icon-theme"), QStringLiteral("/usr/share/icons/hicolor"))}) {
        QFile triggers(QStringLiteral("/var/lib/dpkg/info/%1.triggers").arg(trigger.first));
        QVERIFY2(triggers.open(QIODevice::ReadOnly), qPrintable(trigger.first));
        QVERIFY2(QString::fromUtf8(triggers.readAll()).contains(QStringLiteral("interest-noawait ") + trigger.second),
                 qPrintable(trigger.first));
    }
    // Refreshed as the triggers would (ThrowawayRoot): links of the scheme now reach the entry.
    QFile cache(root.path() + QStringLiteral("/usr/share/applications/mimeinfo.cache"));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QVERIFY(cache.readAll().contains("x-scheme-handler/kestro-private-mivo=" + kId.toUtf8() + ".desktop"));
    cache.close();

    // The refresh follows the purge too, which takes the removed entry out of the cache before it
    // is examined below.
    QVERIFY2(root.dpkg({QStringLiteral("--purge"), kId}, &output) == 0, qPrintable(output));
    // Left: the package database and the system's caches, which no longer name it.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The extra character is the slash: for root "/tmp/x", the path "/tmp/x/usr/a" becomes
        // "usr/a".
        const QString relative = path.mid(root.path().size() + 1);
        if (relative.startsWith(QLatin1String("var/lib/dpkg/")))
            continue;
        const QStringList caches{QStringLiteral("usr/share/applications/mimeinfo.cache"),
                                 QStringLiteral("usr/share/icons/hicolor/icon-theme.cache")};
        // The list only permits the caches and does not demand them; any other file still there
        // fails with its path.
        QVERIFY2(caches.contains(relative), qPrintable(relative));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The word is both the command's name and a part of the package id, so a leftover mention
        // of either one is found.
        QVERIFY2(!file.readAll().contains("mivolane"), qPrintable(relative));
    }
    // Asked separately because the loop sees files only and would miss an empty folder.
    QVERIFY(!QFileInfo::exists(root.path() + QStringLiteral("/opt/apps/") + kId));
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("mine"));
}

// The include after this line brings in the moc output, which has to be compiled here because the
// Q_OBJECT class is defined in a source file and not in a header.
ZK_TEST_MAIN(TestPackageContents)
#include "tst_contents.moc"
