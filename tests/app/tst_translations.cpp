/*
 * Checks the en_US and zh_TW .ts files from two sides, both using readTs to turn the XML into
 * Message records. One test lets lupdate merge the texts found in src/ into a temporary copy and
 * looks for entries left untranslated. The other switches the language through
 * ZkApplicationObserver and compares what QCoreApplication::translate returns with the file. Each
 * gathers its misses in a list and prints them before failing, so one run names them together.
 */
#include "app/ZkApplicationObserver.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Every text the code marks for translation has its English and Traditional
// Chinese form, in the sources and in what the program loads.
namespace {

struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // "", "unfinished", "vanished", "obsolete"
    // Set for texts with plural forms, whose translation consists of several child elements.
    bool numerus = false;
};

// Makes a single pass through the XML. A context's name comes before its messages, so it is
// remembered and copied into each one. A file that can't be opened gives an empty list.
QList<Message> readTs(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    bool inMessage = false;
    // atEnd() also turns true after a parse error, so malformed XML ends the loop with the
    // messages read so far.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("message")) {
                // Starts from a blank record, since comment is optional and would otherwise carry
                // over from the previous message.
                current = Message();
                current.context = context;
                current.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                inMessage = true;
            } else if (name == QLatin1String("name") && !inMessage) {
                context = xml.readElementText();
            } else if (inMessage && name == QLatin1String("source")) {
                current.source = xml.readElementText();
            } else if (inMessage && name == QLatin1String("comment")) {
                current.comment = xml.readElementText();
            } else if (inMessage && name == QLatin1String("translation")) {
                current.type = xml.attributes().value(QLatin1String("type")).toString();
                // Plural forms sit in child elements; the default mode of readElementText would
                // raise an error on them and end the parse.
                current.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.append(current);
            inMessage = false;
        }
    }
    return messages;
}

QString tsPath(const QString& language)
{
    return ZkTest::sourceDir() + QStringLiteral("/resources/translations/%1.ts").arg(language);
}

QString describe(const Message& message)
{
    return message.context + QStringLiteral(" | ") + message.source;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyMarkedTextIsTranslated_data();
    void everyMarkedTextIsTranslated();
    void eachLanguageLoadsItsTranslations_data();
    void eachLanguageLoadsItsTranslations();
};

void TestTranslations::everyMarkedTextIsTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("zh_TW") << QStringLiteral("zh_TW");
}

// lupdate collects what src/ marks today into a copy of the .ts file: a text
// marked since the file was last refreshed comes in unfinished.
void TestTranslations::everyMarkedTextIsTranslated()
{
    QFETCH(QString, language);
    const QString lupdate = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    // lupdate is a development tool that a Qt installation may lack, so its absence skips the
    // test.
    if (!QFile::exists(lupdate))
        QSKIP("lupdate is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(language + QStringLiteral(".ts"));
    QVERIFY(QFile::copy(tsPath(language), copy));
    // QFile::copy carries the permissions over, so a read-only source tree would leave lupdate
    // with a copy it can't write.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess run;
    run.start(lupdate, {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                        ZkTest::sourceDir() + QStringLiteral("/src"), QStringLiteral("-ts"), copy});
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);

    QStringList missing;
    for (const Message& message : readTs(copy)) {
        // Entries whose text is no longer in the code need no translation.
        if (message.type == QLatin1String("vanished") || message.type == QLatin1String("obsolete"))
            continue;
        // An empty translation counts as missing even without the unfinished mark, unless the
        // source text is empty too.
        if (message.type == QLatin1String("unfinished") || (message.translation.isEmpty() && !message.source.isEmpty()))
            missing << describe(message);
    }
    // Printed before the comparison, because a failing QCOMPARE leaves the function at once.
    if (!missing.isEmpty())
        qWarning().noquote() << "Texts without a" << language << "translation:\n" + missing.join(QLatin1Char('\n'));
    QCOMPARE(missing.size(), 0);
}

void TestTranslations::eachLanguageLoadsItsTranslations_data()
{
    everyMarkedTextIsTranslated_data();
}

// Switching the interface to a language loads its catalogue from the
// program's pack: every text of the source then shows as translated.
void TestTranslations::eachLanguageLoadsItsTranslations()
{
    QFETCH(QString, language);
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    observer->setUpNewTranslator(language, true);
    QCOMPARE(observer->currentLanguage(), language);
    QStringList missing;
    for (const Message& message : readTs(tsPath(language))) {
        // Only finished entries can be compared. Plural entries are left out because readTs joins
        // their forms into one string, which no single lookup returns.
        if (!message.type.isEmpty() || message.numerus || message.translation.isEmpty())
            continue;
        // The byte arrays are named variables so that the pointers from constData() stay valid
        // during the lookup.
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        const QString shown = QCoreApplication::translate(context.constData(), source.constData(),
                                                          comment.isEmpty() ? nullptr : comment.constData());
        if (shown != message.translation)
            missing << describe(message);
    }
    // The language applies to the whole application, so it is set to zh_CN before the final check,
    // which may return early.
    observer->setUpNewTranslator(QStringLiteral("zh_CN"), true);
    if (!missing.isEmpty())
        qWarning().noquote() << "Not in the loaded" << language << "catalogue:\n" + missing.join(QLatin1Char('\n'));
    QCOMPARE(missing.size(), 0);
}

ZK_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
