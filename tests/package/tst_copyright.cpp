#include "PackageTools.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

// The package's copyright file against what the build compiles in: the
// machine-readable format, a licence text for every licence named, and for
// every source of MMKV the build compiled a paragraph of its own naming the
// licence and the holders its header names.
class TestPackageCopyright : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so they can rely on the
    // members being filled.
    void initTestCase();
    void machineReadable();
    void everyCompiledSourceCovered();
    void zlibIsTheSystems();

private:
    struct Paragraph
    {
        // A value holds the text after the colon, with each continuation line added after a
        // newline. "License: Zlib" followed by indented text thus becomes "Zlib\n" plus that text.
        QHash<QString, QString> fields;
        bool has(const QString& name) const { return fields.contains(name); }
        QString value(const QString& name) const { return fields.value(name); }
    };
    // The last Files paragraph matching `path`, as the format reads them.
    const Paragraph* _filesParagraph(const QString& path) const;

    // In file order: the header paragraph at index 0, the client's own at index 1. _filesParagraph
    // returns pointers into this list, so it must not change once the tests run.
    QList<Paragraph> m_paragraphs;
    QString m_mmkvSources;
    QString m_mmkvObjects;
};

namespace {
// A Files pattern: "*" any run of characters ("/" too), "?" any one.
QRegularExpression filesPattern(const QString& pattern)
{
    QString expression;
    // Characters other than the two wildcards are escaped, so the dot in "crc32.cpp" matches just
    // a dot.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

// The name is the field's first line; a full text, if there is one, follows below it.
QString licenceName(const QString& field)
{
    return field.section(QLatin1Char('\n'), 0, 0).trimmed();
}
} // namespace

void TestPackageCopyright::initTestCase()
{
    QFile file(ZkTest::sourceDir() + QStringLiteral("/packaging/copyright"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Paragraph current;
    QString field;
    // Stores the paragraph read so far. An empty one is dropped, so several blank lines in a row
    // add nothing.
    const auto flush = [&] {
        if (!current.fields.isEmpty())
            m_paragraphs << current;
        current = Paragraph();
    };
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            flush();
        } else if (line.startsWith(QLatin1Char(' '))) {
            // A continuation line needs a field to continue, so the file cannot begin with one.
            QVERIFY2(!field.isEmpty(), qPrintable(line));
            // Just the one marking space is removed; deeper indentation stays in the value.
            current.fields[field] += QLatin1Char('\n') + line.mid(1);
        } else {
            const int colon = line.indexOf(QLatin1Char(':'));
            QVERIFY2(colon > 0, qPrintable(line));
            field = line.left(colon);
            // A field given twice in one paragraph fails here, as the insert below would silently
            // replace the first value.
            QVERIFY2(!current.has(field), qPrintable(line));
            current.fields.insert(field, line.mid(colon + 1).trimmed());
        }
    }
    // The last paragraph may end with the file rather than with a blank line.
    flush();

    // Where the build took MMKV from, and its objects.
    QFile cache(ZkTest::binDir() + QStringLiteral("/../CMakeCache.txt"));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    // The multiline option lets ^ and $ match at each line of the cache, so the capture ends with
    // its line.
    const QRegularExpressionMatch folder =
        QRegularExpression(QStringLiteral("^ZK_MMKV_DIR:PATH=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(cache.readAll()));
    QVERIFY(folder.hasMatch());
    m_mmkvSources = folder.captured(1);
    m_mmkvObjects = QDir::cleanPath(ZkTest::binDir() + QStringLiteral("/../mmkv/CMakeFiles/core.dir"));
    QVERIFY(QFileInfo::exists(m_mmkvObjects));
}

const TestPackageCopyright::Paragraph* TestPackageCopyright::_filesParagraph(const QString& path) const
{
    const Paragraph* found = nullptr;
    for (const Paragraph& paragraph : m_paragraphs) {
        if (!paragraph.has(QStringLiteral("Files")))
            continue;
        for (const QString& pattern : paragraph.value(QStringLiteral("Files")).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            // No early return: a later match replaces this one, so a path matching both "*" and a
            // narrower paragraph further down gets the narrower. Null means nothing matched.
            if (filesPattern(pattern).match(path).hasMatch())
                found = &paragraph;
        }
    }
    return found;
}

void TestPackageCopyright::machineReadable()
{
    QVERIFY(m_paragraphs.size() > 2);
    QCOMPARE(m_paragraphs.first().value(QStringLiteral("Format")),
             QStringLiteral("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    // The client's own code, first, so that every later paragraph narrows it.
    const Paragraph& own = m_paragraphs.at(1);
    QCOMPARE(own.value(QStringLiteral("Files")), QStringLiteral("*"));
    QVERIFY(own.value(QStringLiteral("Copyright")).contains(QLatin1String("Mivolane")));

    QSet<QString> named;
    QSet<QString> texts;
    for (const Paragraph& paragraph : qAsConst(m_paragraphs).mid(1)) {
        const QString licence = paragraph.value(QStringLiteral("License"));
        QVERIFY2(!licence.isEmpty(), qPrintable(paragraph.fields.keys().join(QLatin1Char(' '))));
        // A line break in the field means the licence's text follows its name.
        const bool withText = licence.contains(QLatin1Char('\n'));
        if (paragraph.has(QStringLiteral("Files"))) {
            QVERIFY(!paragraph.value(QStringLiteral("Copyright")).isEmpty());
            // A joined name counts as several: "BSD-3-Clause and Zlib" gives two names, and each
            // needs a text.
            for (const QString& name : licenceName(licence).split(QRegularExpression(QStringLiteral(" (and|or) "))))
                (withText ? texts : named).insert(name);
        } else {
            // A licence's text of its own, named once.
            QVERIFY2(withText, qPrintable(licence));
            QVERIFY2(!texts.contains(licenceName(licence)), qPrintable(licence));
            texts.insert(licenceName(licence));
        }
    }
    for (const QString& name : qAsConst(named))
        QVERIFY2(texts.contains(name), qPrintable(name + QStringLiteral(" has no text")));
    // The reverse check: apart from "proprietary", each text must be named by a Files paragraph
    // that carries no text itself.
    QVERIFY2(named + QSet<QString>{QStringLiteral("proprietary")} == texts, "a licence text no paragraph names");
}

void TestPackageCopyright::everyCompiledSourceCovered()
{
    // The holders and licences MMKV's headers name.
    const QList<QPair<QString, QString>> licences{{QStringLiteral("Licensed under the OpenSSL license"), QStringLiteral("OpenSSL")},
                                                   {QStringLiteral("BSD 3-Clause License"), QStringLiteral("BSD-3-Clause")},
                                                   {QStringLiteral("see copyright notice in zlib.h"), QStringLiteral("Zlib")}};
    const QStringList holders{QStringLiteral("The OpenSSL Project Authors"), QStringLiteral("THL A29 Limited"),
                              QStringLiteral("Mark Adler")};
    const QString tree = QDir(ZkTest::sourceDir()).relativeFilePath(m_mmkvSources);
    // Files patterns are relative to the source tree, so sources outside it could not be matched.
    QVERIFY2(!tree.startsWith(QLatin1String("..")), qPrintable(tree));
    QSet<QString> folders;
    int sources = 0;
    QDirIterator it(m_mmkvObjects, {QStringLiteral("*.o")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString object = QDir(m_mmkvObjects).relativeFilePath(it.next());
        // Dropping ".o" gives back the source: "crc32/zlib/crc32.cpp.o" becomes
        // "crc32/zlib/crc32.cpp".
        const QString relative = object.chopped(2);
        QFile source(m_mmkvSources + QLatin1Char('/') + relative);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        ++sources;
        folders.insert(QFileInfo(relative).path());
        const QString path = tree + QLatin1Char('/') + relative;
        const Paragraph* paragraph = _filesParagraph(path);
        QVERIFY2(paragraph && paragraph->value(QStringLiteral("Files")) != QLatin1String("*"),
                 qPrintable(path + QStringLiteral(" is counted as the client's own")));
        // The notices stand at the top of a source, so its first 4000 bytes are searched.
        const QString header = QString::fromUtf8(source.read(4000));
        const QString licence = licenceName(paragraph->value(QStringLiteral("License")));
        // A source with none of these phrases passes this loop; it still needed a paragraph other
        // than "*" above.
        for (const auto& named : licences) {
            if (header.contains(named.first, Qt::CaseInsensitive))
                QVERIFY2(licence == named.second, qPrintable(path + QStringLiteral(": ") + licence));
        }
        for (const QString& holder : holders) {
            if (header.contains(holder))
                QVERIFY2(paragraph->value(QStringLiteral("Copyright")).contains(holder), qPrintable(path + QStringLiteral(": ") + holder));
        }
    }
    // The core, its AES and MD5 from OpenSSL, and its CRC-32.
    QVERIFY2(sources > 30, qPrintable(QString::number(sources)));
    // "." stands for sources directly in MMKV's top folder, as QFileInfo::path() gives it for a
    // bare file name.
    for (const char* folder : {".", "aes", "aes/openssl", "crc32", "crc32/zlib"})
        QVERIFY2(folders.contains(QLatin1String(folder)), folder);
}

void TestPackageCopyright::zlibIsTheSystems()
{
    // The copyright file says MMKV's copy of zlib compiles to nothing and the
    // system's library is linked: both must hold.
    QString dynamic;
    QCOMPARE(PackageTools::run(QStringLiteral("readelf"), {QStringLiteral("-dW"), ZkTest::binDir() + QStringLiteral("/libzk_app.so")}, &dynamic), 0);
    QVERIFY2(dynamic.contains(QLatin1String("[libz.so.1]")), qPrintable(dynamic));
    QDirIterator it(m_mmkvObjects + QStringLiteral("/crc32/zlib"), {QStringLiteral("*.o")}, QDir::Files);
    int objects = 0;
    while (it.hasNext()) {
        QString symbols;
        PackageTools::run(QStringLiteral("nm"), {QStringLiteral("--defined-only"), it.next()}, &symbols);
        // nm marks code, data, zeroed and read-only symbols with T, D, B and R, in lower case when
        // local. None of these may be defined here.
        QVERIFY2(!symbols.contains(QRegularExpression(QStringLiteral(" [TtDdBbRr] "))), qPrintable(symbols));
        ++objects;
    }
    // Without an object file the loop above would pass having checked nothing.
    QVERIFY(objects > 0);
    const Paragraph* paragraph = _filesParagraph(QDir(ZkTest::sourceDir()).relativeFilePath(m_mmkvSources) +
                                                 QStringLiteral("/crc32/zlib/crc32.cpp"));
    QVERIFY(paragraph);
    QVERIFY(paragraph->value(QStringLiteral("Comment")).contains(QLatin1String("system's libz")));
}

ZK_TEST_MAIN(TestPackageCopyright)
#include "tst_copyright.moc"
