#include "PackageTools.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

// Every ELF file the package ships is built as Debian hardens its packages:
// stack protector, glibc's checked functions, relocations read-only and bound
// at start. Read from the files themselves and from the flags the build
// compiled their sources with; the same reading of a small program built with
// and without Debian's flags shows that it tells the two apart.
class TestPackageHardening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readingTellsHardenedFromPlain_data();
    void readingTellsHardenedFromPlain();
    void shippedFilesAreHardened();
    void everyShippedSourceCompiledHardened();

private:
    QString m_deb;
    QTemporaryDir m_unpacked;
};

namespace {
struct Hardening
{
    bool stackProtector = false;
    // Calls glibc's checked functions.
    bool fortified = false;
    // Formatting functions called unchecked. With _FORTIFY_SOURCE=2 glibc's
    // headers call the checked variant of these directly, whatever the
    // buffer; the (v)s(n)printf family is left out, as the compiler drops the
    // check where it proves the buffer large enough.
    QStringList uncheckedFormatting;
    bool bindNow = false;
    bool relro = false;
};

const QStringList kFormatting{"printf",   "fprintf",  "vprintf",        "vfprintf",        "dprintf",  "vdprintf",
                              "asprintf", "vasprintf", "obstack_printf", "obstack_vprintf", "syslog",   "vsyslog",
                              "wprintf",  "fwprintf", "vwprintf",       "vfwprintf"};

bool isElf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\x7f" "ELF");
}

Hardening readHardening(const QString& path)
{
    Hardening found;
    QString symbols;
    PackageTools::run(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--undefined-only"), path}, &symbols);
    for (const QString& line : symbols.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString name = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).last().section(QLatin1Char('@'), 0, 0);
        if (name == QLatin1String("__stack_chk_fail"))
            found.stackProtector = true;
        else if (name.startsWith(QLatin1String("__")) && name.endsWith(QLatin1String("_chk")))
            found.fortified = true;
        else if (kFormatting.contains(name))
            found.uncheckedFormatting << name;
    }
    QString dynamic;
    PackageTools::run(QStringLiteral("readelf"), {QStringLiteral("-dW"), path}, &dynamic);
    found.bindNow = dynamic.contains(QRegularExpression(QStringLiteral("\\(FLAGS\\).*BIND_NOW"))) ||
                    dynamic.contains(QRegularExpression(QStringLiteral("\\(FLAGS_1\\).*\\bNOW\\b")));
    QString segments;
    PackageTools::run(QStringLiteral("readelf"), {QStringLiteral("-lW"), path}, &segments);
    found.relro = segments.contains(QLatin1String("GNU_RELRO"));
    return found;
}

// Debian's flags for a package built with every hardening feature.
QStringList debianFlags(const QString& kind)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DEB_BUILD_MAINT_OPTIONS"), QStringLiteral("hardening=+all"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("dpkg-buildflags"), {QStringLiteral("--get"), kind});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

void TestPackageHardening::initTestCase()
{
    m_deb = PackageTools::builtPackage();
    QVERIFY2(!m_deb.isEmpty(), "no package in build/package: package.build makes it");
    QCOMPARE(PackageTools::run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_unpacked.path()}), 0);
}

void TestPackageHardening::readingTellsHardenedFromPlain_data()
{
    QTest::addColumn<bool>("hardened");
    QTest::newRow("Debian's flags") << true;
    QTest::newRow("none") << false;
}

void TestPackageHardening::readingTellsHardenedFromPlain()
{
    QFETCH(bool, hardened);
    QTemporaryDir dir;
    QFile source(dir.filePath(QStringLiteral("probe.c")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("#include <stdio.h>\n#include <unistd.h>\n"
                 "int main(int argc, char** argv)\n{\n"
                 "    char name[32];\n    snprintf(name, sizeof name, \"%s\", argv[argc - 1]);\n"
                 "    char buffer[64];\n    long n = read(0, buffer, sizeof buffer);\n"
                 "    printf(\"%s %ld\\n\", name, n);\n    return 0;\n}\n");
    source.close();
    QStringList arguments;
    if (hardened)
        arguments << debianFlags(QStringLiteral("CPPFLAGS")) << debianFlags(QStringLiteral("CFLAGS"))
                  << debianFlags(QStringLiteral("LDFLAGS"));
    else
        arguments << QStringLiteral("-O2") << QStringLiteral("-fno-stack-protector") << QStringLiteral("-U_FORTIFY_SOURCE")
                  << QStringLiteral("-Wl,-z,lazy") << QStringLiteral("-Wl,-z,norelro");
    QVERIFY(arguments.contains(QLatin1String("-Wl,-z,now")) == hardened);
    const QString program = dir.filePath(QStringLiteral("probe"));
    QString output;
    QVERIFY2(PackageTools::run(QStringLiteral("cc"), arguments + QStringList{source.fileName(), QStringLiteral("-o"), program},
                               &output) == 0,
             qPrintable(output));

    const Hardening found = readHardening(program);
    QCOMPARE(found.stackProtector, hardened);
    QCOMPARE(found.fortified, hardened);
    QCOMPARE(found.uncheckedFormatting.isEmpty(), hardened);
    QCOMPARE(found.bindNow, hardened);
    QCOMPARE(found.relro, hardened);
}

void TestPackageHardening::shippedFilesAreHardened()
{
    // The program's one function hands over to the libraries and holds no
    // array: the compiler has nothing to guard in it.
    const QStringList noArrays{QStringLiteral("mivolane")};
    int elves = 0;
    int fortified = 0;
    QDirIterator it(m_unpacked.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isElf(path))
            continue;
        ++elves;
        const QString name = QFileInfo(path).fileName();
        const Hardening found = readHardening(path);
        QVERIFY2(found.stackProtector || noArrays.contains(name), qPrintable(name + QStringLiteral(": no stack protector")));
        QVERIFY2(found.uncheckedFormatting.isEmpty(),
                 qPrintable(name + QStringLiteral(": unchecked ") + found.uncheckedFormatting.join(QLatin1Char(' '))));
        QVERIFY2(found.bindNow, qPrintable(name + QStringLiteral(": bound lazily")));
        QVERIFY2(found.relro, qPrintable(name + QStringLiteral(": relocations stay writable")));
        fortified += found.fortified ? 1 : 0;
    }
    // The program, the stand-in SDK and the client's libraries.
    QVERIFY2(elves >= 21, qPrintable(QString::number(elves)));
    // Libraries whose buffers the compiler can size call the checked functions.
    QVERIFY2(fortified >= 4, qPrintable(QString::number(fortified)));
}

void TestPackageHardening::everyShippedSourceCompiledHardened()
{
    // The package is made from this build tree (package.build).
    QFile commands(ZkTest::binDir() + QStringLiteral("/../compile_commands.json"));
    QVERIFY(commands.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(commands.readAll()).array();
    const QStringList shipped{QStringLiteral("src/"), QStringLiteral("rtcsdk/"), QStringLiteral("mmkv/")};
    QHash<QString, int> checked;
    for (const QJsonValue& value : entries) {
        const QString command = value.toObject().value(QStringLiteral("command")).toString();
        const QString file = value.toObject().value(QStringLiteral("file")).toString();
        if (!file.endsWith(QLatin1String(".cpp")) && !file.endsWith(QLatin1String(".c")) &&
            !file.endsWith(QLatin1String(".cxx")))
            continue;
        const QString object = command.section(QStringLiteral(" -o "), 1).section(QLatin1Char(' '), 0, 0);
        const auto root = std::find_if(shipped.cbegin(), shipped.cend(),
                                       [&object](const QString& folder) { return object.startsWith(folder); });
        if (root == shipped.cend())
            continue;
        ++checked[*root];
        QVERIFY2(command.contains(QLatin1String(" -fstack-protector-strong")), qPrintable(file));
        QVERIFY2(command.contains(QLatin1String(" -D_FORTIFY_SOURCE=2")), qPrintable(file));
        // glibc's checks need the optimiser: the last optimisation level counts.
        const QRegularExpression level(QStringLiteral(" -O(\\w*)"));
        QString last;
        for (auto match = level.globalMatch(command); match.hasNext();)
            last = match.next().captured(1);
        QVERIFY2(!last.isEmpty() && last != QLatin1String("0"), qPrintable(file + QStringLiteral(": -O") + last));
    }
    for (const QString& folder : shipped)
        QVERIFY2(checked.value(folder) > 0, qPrintable(folder));
    QVERIFY2(checked.value(QStringLiteral("src/")) > 50, qPrintable(QString::number(checked.value(QStringLiteral("src/")))));
}

ZK_TEST_MAIN(TestPackageHardening)
#include "tst_hardening.moc"
