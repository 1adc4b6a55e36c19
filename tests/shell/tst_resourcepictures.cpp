#include "app/ZkResourceManager.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

// Every picture the client names must be there: a missing one shows as an
// empty button or a blank page, with no error beyond a line on the terminal.
// The test walks the forms, the style sheets (as built into the resources)
// and the code's resource paths, and loads each named picture through the
// resources the client registers.
class TestResourcePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyResourceFileIsRegistered();
    void namedPicturesLoad_data();
    void namedPicturesLoad();
    void namedResourcesExist();

private:
    // Resource paths of pictures named in `text`, each with where it was named.
    static void _collect(const QString& text, const QString& where, QMap<QString, QStringList>& named);
    static QString _read(const QString& path);
};

namespace {
// Each resource file the libraries build in, by the name rcc gives its
// registration; the test registers them all, as the running client does
// with the windows it opens.
const QStringList kResourceFiles = {
    QStringLiteral("app_raw"),  QStringLiteral("avatars"),     QStringLiteral("zk_app_resources"), QStringLiteral("zk_translations"),
    QStringLiteral("callhistory"), QStringLiteral("framework"), QStringLiteral("widgets"),
    QStringLiteral("home"),     QStringLiteral("login"),       QStringLiteral("logindialogs"),
    QStringLiteral("serverconfig"), QStringLiteral("settings"), QStringLiteral("upgrade"), QStringLiteral("web"),
    QStringLiteral("annotation"), QStringLiteral("proxy"),
    QStringLiteral("share"),    QStringLiteral("chat"),      QStringLiteral("startrefusal"), QStringLiteral("features"),
};
// The meeting pictures come as a pack beside the program, registered by the meeting window.
const QString kMeetingPack = QStringLiteral("ZaZozevuvazu.rcc");
// The video effects' pictures and catalogue, registered by the effects manager.
const QString kEffectsPack = QStringLiteral("ZkVirtualBackground.rcc");
// The sharing toolbar's pictures, registered by the toolbar.
const QString kShareToolbarPack = QStringLiteral("ZkShareToolbar.rcc");
// The media player's pictures, registered by the player.
const QString kPlayerPack = QStringLiteral("ZkPlayer.rcc");
} // namespace

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerBuiltInResources()
{
    Q_INIT_RESOURCE(app_raw);
    Q_INIT_RESOURCE(avatars);
    Q_INIT_RESOURCE(zk_app_resources);
    Q_INIT_RESOURCE(callhistory);
    Q_INIT_RESOURCE(framework);
    Q_INIT_RESOURCE(widgets);
    Q_INIT_RESOURCE(home);
    Q_INIT_RESOURCE(login);
    Q_INIT_RESOURCE(logindialogs);
    Q_INIT_RESOURCE(serverconfig);
    Q_INIT_RESOURCE(settings);
    Q_INIT_RESOURCE(upgrade);
    Q_INIT_RESOURCE(web);
    Q_INIT_RESOURCE(annotation);
    Q_INIT_RESOURCE(proxy);
    Q_INIT_RESOURCE(share);
    Q_INIT_RESOURCE(chat);
    Q_INIT_RESOURCE(startrefusal);
    Q_INIT_RESOURCE(features);
}

void TestResourcePictures::initTestCase()
{
    registerBuiltInResources();
    QVERIFY(ZkResourceManager::registerResource(kMeetingPack));
    QVERIFY(ZkResourceManager::registerResource(kEffectsPack));
    QVERIFY(ZkResourceManager::registerResource(kShareToolbarPack));
    QVERIFY(ZkResourceManager::registerResource(kPlayerPack));
}

QString TestResourcePictures::_read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TestResourcePictures::_collect(const QString& text, const QString& where, QMap<QString, QStringList>& named)
{
    // A resource path ending in a picture type; paths built with arguments (%1) are not fixed names.
    static const QRegularExpression picture(
        QStringLiteral(R"re(:/([A-Za-z0-9_@./\-]+\.(?:png|jpg|jpeg|gif|svg|ico|bmp)))re"));
    QRegularExpressionMatchIterator it = picture.globalMatch(text);
    while (it.hasNext()) {
        const QString path = QStringLiteral(":/") + it.next().captured(1);
        if (!named[path].contains(where))
            named[path].append(where);
    }
}

void TestResourcePictures::everyResourceFileIsRegistered()
{
    // A resource file added to a library must be added above too, or its pictures go unchecked.
    const QString source = ZkTest::sourceDir();
    QDirIterator files(source + QStringLiteral("/src"), {QStringLiteral("*.qrc"), QStringLiteral("*.qrc.in")},
                       QDir::Files, QDirIterator::Subdirectories);
    QStringList unknown;
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName().section(QLatin1Char('.'), 0, 0);
        if (!kResourceFiles.contains(name))
            unknown.append(name);
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
}

void TestResourcePictures::namedPicturesLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("namedBy");

    QMap<QString, QStringList> named;
    const QString source = ZkTest::sourceDir();
    QVERIFY(QFileInfo::exists(source + QStringLiteral("/src")));

    // Forms and code: every .ui, .cpp and .h under src/.
    QDirIterator code(source + QStringLiteral("/src"), {QStringLiteral("*.ui"), QStringLiteral("*.cpp"),
                                                        QStringLiteral("*.h")},
                      QDir::Files, QDirIterator::Subdirectories);
    while (code.hasNext()) {
        const QString path = code.next();
        _collect(_read(path), path.mid(source.size() + 1), named);
    }
    // Style sheets as the client reads them: from the registered resources.
    int styleSheets = 0;
    QDirIterator sheets(QStringLiteral(":/"), {QStringLiteral("*.qss")}, QDir::Files, QDirIterator::Subdirectories);
    while (sheets.hasNext()) {
        const QString path = sheets.next();
        _collect(_read(path), path, named);
        ++styleSheets;
    }
    // The home, login and meeting windows alone have more than that.
    QVERIFY2(styleSheets > 20, qPrintable(QString::number(styleSheets)));
    QVERIFY2(named.size() > 100, qPrintable(QString::number(named.size())));

    for (auto it = named.constBegin(); it != named.constEnd(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value().join(QStringLiteral(", "));
}

void TestResourcePictures::namedPicturesLoad()
{
    QFETCH(QString, path);
    QFETCH(QString, namedBy);
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("%1 (named by %2): %3").arg(path, namedBy, reader.errorString())));
    QVERIFY(image.width() > 0 && image.height() > 0);
}

void TestResourcePictures::namedResourcesExist()
{
    // Every fixed resource path the code names, whatever its kind (style
    // sheets, sounds, pages, pictures): a missing style sheet reads as empty
    // and a missing sound stays silent, with nothing said.
    static const QRegularExpression quoted(QStringLiteral("\"(qrc:/+|:/|:res/)([^\"%]+)\""));
    static const QRegularExpression formText(QStringLiteral(">(qrc:/+|:/)([^<%]+)<"));
    const QString source = ZkTest::sourceDir();
    QDirIterator code(source + QStringLiteral("/src"),
                      {QStringLiteral("*.ui"), QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                      QDirIterator::Subdirectories);
    QStringList missing;
    int named = 0;
    while (code.hasNext()) {
        const QString path = code.next();
        const QString text = _read(path);
        QRegularExpressionMatchIterator it = (path.endsWith(QStringLiteral(".ui")) ? formText : quoted).globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString rest = match.captured(2);
            // Folders that names are added to are not files of their own.
            if (!rest.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
                continue;
            // As the code opens it; a "qrc:" address names the same file.
            const QString prefix = match.captured(1);
            const QString resource = (prefix.startsWith(QStringLiteral("qrc")) ? QStringLiteral(":/") : prefix) + rest;
            ++named;
            if (!QFile::exists(resource))
                missing.append(QStringLiteral("%1 (%2)").arg(resource, path.mid(source.size() + 1)));
        }
    }
    QVERIFY2(named > 100, qPrintable(QString::number(named)));
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestResourcePictures)
#include "tst_resourcepictures.moc"
