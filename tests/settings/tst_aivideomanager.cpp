/*
 * Tests the shared video-effects manager by preparing cache entries or picture files, making it
 * load, and reading the requests the fake SDK recorded. The manager, the cache and the user's
 * folder are common to all tests, so init() resets them and loads the manager again before each
 * one. A test that changes stored choices and wants them applied repeats the same order: clear the
 * manager, clear the recorded requests, then announce that virtual backgrounds can be used.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/ZkAIVideoManager.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

using ZkTest::FakeKorvSdk;

// The manager's failures travel by direct connection only; the spy needs the type.
Q_DECLARE_METATYPE(ZkAIVideoManager::FailReason)

namespace {
// Computes the CRC-32 that PNG chunks carry, one bit at a time. hugeDimensionsDoNotDecode() needs
// it because a header with changed dimensions no longer matches its old checksum.
quint32 crc32(const char* data, int size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        // The cast to quint8 keeps a byte above 0x7F from being sign-extended into the upper bits
        // of the sum.
        crc ^= quint8(data[i]);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for set bits.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Requests are looked up in the fake by these numbers. The first argument of a mode request is 0
// for clear, 1 for blur and 2 for a picture.
constexpr int kVirtualBgModeSlot = 149;
// The first argument is the path of the picture file.
constexpr int kVirtualBgImgSlot = 150;
// The arguments are the entry's index and its level, for example 15 and 70 for Dream at level 70.
constexpr int kFilterSlot = 151;
// Takes index and level like the filter slot, but a load can send several of these, one for each
// beauty entry with a level.
constexpr int kBeautySlot = 152;
} // namespace

// The video-effects manager: its catalogue, the user's own pictures under
// their limits, the stored choices and what reaches the SDK.
class TestAIVideoManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void catalogueIsLoaded();
    void nothingStoredSelectsClearAndSendsNoEffect();
    void ownPicturesTakeFreeNames();
    void sizeBounds_data();
    void sizeBounds();
    void hugeDimensionsDoNotDecode();
    void ninePicturesHideTheAddTile();
    void onlyLowerCaseJpgIsScaled_data();
    void onlyLowerCaseJpgIsScaled();
    void deletingTheSelectedPictureSelectsClear();
    void deletingAnotherKeepsTheSelection();
    void savedChoicesAreAppliedAtLoad();
    void savedPictureIsAppliedByItsPath();
    void ownPictureIndexComesFromItsName();
    void loginResultTurnsEffectsOff();
    void compareLevelIsNotStored();

private:
    QString _picture(const QString& name, const QSize& size, const char* format = nullptr);
    AIItem _itemNamed(const QString& name);
    // Returns a list by value, so a caller's copy does not grow when the manager sends more.
    QList<FakeKorvSdk::Request> _sent(int slot) { return m_sdk.requests(slot); }

    FakeKorvSdk m_sdk;
    // Holds the generated source pictures, apart from the user's folder that the manager fills; it
    // is removed together with the test object.
    QTemporaryDir m_sources;
    // The shared instance, not owned here.
    ZkAIVideoManager* m_manager = nullptr;
};

void TestAIVideoManager::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    qRegisterMetaType<ZkAIVideoManager::FailReason>();
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 52);
    // Fetched only after the sign-in: a login result that reaches an existing manager turns its
    // effects off, as loginResultTurnsEffectsOff() shows.
    m_manager = ZkAIVideoManager::instance();
    QVERIFY(m_manager->canUse());
}

void TestAIVideoManager::init()
{
    ZkCache* cache = ZkCache::instance();
    cache->set(std::vector<std::string>(), ZkCacheKey::videoVirtualBgList());
    cache->set(QString(), ZkCacheKey::videoVirtualBg());
    cache->set(QString(), ZkCacheKey::videoBeauty());
    cache->set(QString(), ZkCacheKey::videoFilter());
    // Levels a test stored, also in an earlier run of this test.
    for (const char* name : {"Whiten", "Smooth", "Blush"})
        cache->remove(ZkCacheKey::videoBeauty() + QLatin1Char('_') + QLatin1String(name));
    // A level is stored under the section's key, an underscore and the entry's name. Without the
    // removal, a Retro level of 25 left by compareLevelIsNotStored() would replace the default 60
    // on the next run.
    for (const char* name : {"Dream", "Retro"})
        cache->remove(ZkCacheKey::videoFilter() + QLatin1Char('_') + QLatin1String(name));
    // With the folder empty, the numbering of own pictures starts at vbc_06 again, a name many
    // tests expect.
    QDir(ZkAIVideoManager::userFolder()).removeRecursively();
    // ninePicturesHideTheAddTile() switches the tile off, so it is switched on again for the tests
    // that follow.
    m_manager->setAddUploadBtnVisible(true);
    m_manager->clearAll();
    // Requests are cleared after clearAll() and before the load, so the slots hold only what the
    // load itself sends. nothingStoredSelectsClearAndSendsNoEffect() counts on exactly one mode
    // request.
    m_sdk.clearRequests();
    m_manager->onCanUseVideoVirtualBackground(true);
    QVERIFY(m_manager->canUse());
}

// Writes a single-coloured picture to the source folder and returns its path, or an empty string
// when saving fails. With a null format Qt picks the format from the file suffix. A second call
// with the same name replaces the file.
QString TestAIVideoManager::_picture(const QString& name, const QSize& size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    const QString path = m_sources.filePath(name);
    if (!image.save(path, format))
        return QString();
    return path;
}

// Returns a copy of the listed item, or a default item with an empty name when there is none. The
// copy keeps the selected flag of that moment, so fetch it again after a selection change.
AIItem TestAIVideoManager::_itemNamed(const QString& name)
{
    for (const AIItem& item : m_manager->getVirtualBgItems()) {
        if (item.name == name)
            return item;
    }
    return AIItem();
}

void TestAIVideoManager::catalogueIsLoaded()
{
    // The count covers the six pictures but not blur, which is only in the list of names. Own
    // pictures are numbered from this count, hence vbc_06 for the first.
    QCOMPARE(m_manager->builtInCount(), 6);
    QCOMPARE(m_manager->backgroundNames(),
             QStringList({"blur", "beach", "forest", "library", "night", "office", "sunset"}));
    // Section 1 is beauty and 2 is filters. Both lists start with the clear entry, so 21 means 20
    // filters and 4 means three beauty entries.
    const QList<AIItem> filters = m_manager->getEffectItems(2);
    QCOMPARE(filters.size(), 21);
    QCOMPARE(filters.at(1).name, QStringLiteral("Concise"));
    QCOMPARE(filters.at(1).level, 60);
    QVERIFY(!filters.at(1).displayName.isEmpty());
    QVERIFY(QFile::exists(ZkAIVideoManager::getIconPath(filters.at(1))));
    const QList<AIItem> beauty = m_manager->getEffectItems(1);
    QCOMPARE(beauty.size(), 4);
    // The selected beauty entry has a picture of its own.
    AIItem smooth = beauty.at(1);
    const QString plain = ZkAIVideoManager::getIconPath(smooth);
    // Only the local copy is marked as selected; the manager's own selection stays as it was.
    smooth.selected = true;
    QVERIFY(ZkAIVideoManager::getIconPath(smooth).endsWith(QLatin1String("_s.png")));
    QVERIFY(QFile::exists(plain));
    // A background without a tile in the pack takes the file of its name in the user's folder.
    AIItem stray;
    stray.index = 42;
    stray.name = QStringLiteral("stray");
    // Checked before the file exists, to show that the path found later comes from the file and
    // not from the name alone.
    QVERIFY(ZkAIVideoManager::getIconPath(stray).isEmpty());
    QVERIFY(QDir().mkpath(ZkAIVideoManager::userFolder()));
    QFile strayFile(ZkAIVideoManager::userFolder() + QStringLiteral("/stray"));
    QVERIFY(strayFile.open(QIODevice::WriteOnly));
    strayFile.close();
    QCOMPARE(ZkAIVideoManager::getIconPath(stray), strayFile.fileName());
}

void TestAIVideoManager::nothingStoredSelectsClearAndSendsNoEffect()
{
    // Clear is sent for the background even when nothing is stored, while beauty and filter stay
    // silent.
    QCOMPARE(_sent(kVirtualBgModeSlot).size(), 1);
    QCOMPARE(_sent(kVirtualBgModeSlot).first().arguments.value(0).toInt(), 0);
    QVERIFY(_sent(kBeautySlot).isEmpty());
    QVERIFY(_sent(kFilterSlot).isEmpty());
    for (int section : {0, 1, 2}) {
        const QList<AIItem> list = section == 0 ? m_manager->getVirtualBgItems() : m_manager->getEffectItems(section);
        QVERIFY(list.first().selected);
        QCOMPARE(list.first().name, QStringLiteral("clear"));
        for (int i = 1; i < list.size(); ++i)
            QVERIFY(!list.at(i).selected);
    }
    const QList<AIItem> backgrounds = m_manager->getVirtualBgItems();
    QCOMPARE(backgrounds.last().name, QStringLiteral("add"));
    // The add tile is no picture, and its index of -1 keeps it apart from the real entries.
    QCOMPARE(backgrounds.last().index, -1);
}

void TestAIVideoManager::ownPicturesTakeFreeNames()
{
    const QString source = _picture(QStringLiteral("free.png"), QSize(200, 200));
    QVERIFY(m_manager->addImageFile(source));
    AIItem first = _itemNamed(QStringLiteral("vbc_06"));
    QCOMPARE(first.index, 6);
    QVERIFY(!first.builtIn);
    QVERIFY(m_manager->addImageFile(source));
    QVERIFY(!_itemNamed(QStringLiteral("vbc_07")).name.isEmpty());
    // The pictures are the user's alone.
    const QString stored = ZkAIVideoManager::userFolder() + QStringLiteral("/vbc_07.jpg");
    // The comparison is exact, so any group or other permission would fail it. Qt reports the user
    // flags next to the owner flags when the current user owns the file, so both pairs are listed.
    QCOMPARE(QFile::permissions(stored), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // Reading inside a lambda closes the file again before pictures are deleted and added.
    const QByteArray before = [&] {
        QFile file(stored);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // With vbc_06 gone the count points at vbc_07, which is still stored.
    m_manager->deleteItem(first);
    QVERIFY(!QFile::exists(ZkAIVideoManager::userFolder() + QStringLiteral("/vbc_06.jpg")));
    // Six built-in pictures and one own picture point at number 7, which is taken, so the new one
    // becomes vbc_08. Its size differs from the first source, so overwriting vbc_07 would show in
    // the byte comparison below.
    QVERIFY(m_manager->addImageFile(_picture(QStringLiteral("other.png"), QSize(300, 200))));
    std::vector<std::string> own = m_manager->queryCustomFileIds();
    QCOMPARE(own, (std::vector<std::string>{"vbc_07", "vbc_08"}));
    QFile file(stored);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestAIVideoManager::sizeBounds_data()
{
    QTest::addColumn<QSize>("size");
    // The file size to pad up to, where 0 leaves the file as it was saved.
    QTest::addColumn<qint64>("padTo");
    // The expected FailReason as a number, or -1 when the picture must be accepted.
    QTest::addColumn<int>("failure");
    QTest::newRow("160 x 160") << QSize(160, 160) << qint64(0) << -1;
    QTest::newRow("159 wide") << QSize(159, 160) << qint64(0) << int(ZkAIVideoManager::ImageTooSmall);
    QTest::newRow("159 high") << QSize(160, 159) << qint64(0) << int(ZkAIVideoManager::ImageTooSmall);
    // The limit itself is still allowed; the next row goes one byte over it and must fail.
    QTest::newRow("10 MiB") << QSize(200, 200) << ZkAIVideoManager::kMaxFileBytes << -1;
    QTest::newRow("10 MiB and a byte") << QSize(200, 200) << ZkAIVideoManager::kMaxFileBytes + 1
                                       << int(ZkAIVideoManager::FileTooLarge);
}

void TestAIVideoManager::sizeBounds()
{
    QFETCH(QSize, size);
    QFETCH(qint64, padTo);
    QFETCH(int, failure);
    const QString path = _picture(QStringLiteral("bound.png"), size);
    if (padTo > 0) {
        // Bytes after the picture's end leave it readable and make the file as large as wanted.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QByteArray(int(padTo - file.size()), '\0')) > 0);
        file.close();
        // Confirms the exact size first, because a file one byte off would test the wrong side of
        // the limit.
        QCOMPARE(QFileInfo(path).size(), padTo);
    }
    // The failure is emitted during addImageFile(), so the spy has to be listening before the
    // call.
    QSignalSpy failures(m_manager, &ZkAIVideoManager::onAddItemFail);
    QCOMPARE(m_manager->addImageFile(path), failure < 0);
    if (failure < 0) {
        QVERIFY(failures.isEmpty());
        QCOMPARE(m_manager->queryCustomFileIds().size(), size_t(1));
    } else {
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().value<ZkAIVideoManager::FailReason>(),
                 ZkAIVideoManager::FailReason(failure));
        QVERIFY(m_manager->queryCustomFileIds().empty());
    }
}

void TestAIVideoManager::hugeDimensionsDoNotDecode()
{
    // A valid PNG header that claims 100000 x 100000 pixels, and no pixels.
    const QString path = _picture(QStringLiteral("huge.png"), QSize(200, 200));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and the 4-byte type at
    // offset 12. The width follows at 16 and the height at 20, both big-endian.
    qToBigEndian<quint32>(100000, bytes.data() + 16);
    qToBigEndian<quint32>(100000, bytes.data() + 20);
    // The checksum covers the 4 type bytes and the 13 data bytes, 17 in all from offset 12, and is
    // stored right after them at 29. It must be computed after both dimensions are written.
    qToBigEndian<quint32>(crc32(bytes.constData() + 12, 17), bytes.data() + 29);
    file.seek(0);
    file.write(bytes);
    file.close();
    // Reads only the header, and so proves that the changed header is accepted as valid before the
    // manager sees it.
    QCOMPARE(QImageReader(path).size(), QSize(100000, 100000));
    QSignalSpy failures(m_manager, &ZkAIVideoManager::onAddItemFail);
    // Decoding such a picture at 4 bytes a pixel would take about 40 GB, so the refusal has to
    // come without it.
    QVERIFY(!m_manager->addImageFile(path));
    QCOMPARE(failures.size(), 1);
    // A picture that does not decode has no size.
    QCOMPARE(failures.first().first().value<ZkAIVideoManager::FailReason>(), ZkAIVideoManager::ImageTooSmall);
}

void TestAIVideoManager::ninePicturesHideTheAddTile()
{
    const QString source = _picture(QStringLiteral("many.png"), QSize(160, 160));
    // Eight pictures take vbc_06 to vbc_13, one below the limit, so the add tile must still be
    // there.
    for (int i = 0; i < 8; ++i)
        QVERIFY(m_manager->addImageFile(source));
    QCOMPARE(m_manager->getVirtualBgItems().last().name, QStringLiteral("add"));
    // The ninth picture, vbc_14, reaches the limit and takes the last place from the add tile.
    QVERIFY(m_manager->addImageFile(source));
    QVERIFY(m_manager->overQuantity());
    QCOMPARE(m_manager->getVirtualBgItems().last().name, QStringLiteral("vbc_14"));
    QSignalSpy failures(m_manager, &ZkAIVideoManager::onAddItemFail);
    // The limit is also enforced on the call itself, not just by hiding the tile.
    QVERIFY(!m_manager->addImageFile(source));
    QCOMPARE(failures.first().first().value<ZkAIVideoManager::FailReason>(), ZkAIVideoManager::TooManyImages);

    // Hidden by the meeting window, the add tile goes at the next build too.
    AIItem last = _itemNamed(QStringLiteral("vbc_14"));
    m_manager->deleteItem(last);
    QCOMPARE(m_manager->getVirtualBgItems().last().name, QStringLiteral("add"));
    m_manager->setAddUploadBtnVisible(false);
    QCOMPARE(m_manager->getVirtualBgItems().last().name, QStringLiteral("vbc_13"));
}

void TestAIVideoManager::onlyLowerCaseJpgIsScaled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("stored");
    // 2000 x 1000 scaled by 0.64 gives 1280 x 640, which keeps the 2:1 shape.
    QTest::newRow("jpg") << QStringLiteral("wide.jpg") << QSize(1280, 640);
    // The suffix is compared with its case, so the same JPEG data under .JPG is stored at full
    // size.
    QTest::newRow("JPG") << QStringLiteral("wide.JPG") << QSize(2000, 1000);
    QTest::newRow("png") << QStringLiteral("wide.png") << QSize(2000, 1000);
}

void TestAIVideoManager::onlyLowerCaseJpgIsScaled()
{
    QFETCH(QString, name);
    QFETCH(QSize, stored);
    // The format is passed explicitly, so that wide.JPG is written as a JPEG whatever the case of
    // its suffix.
    const QString format = QFileInfo(name).suffix().toLower() == QLatin1String("png") ? "png" : "jpg";
    const QString path = _picture(name, QSize(2000, 1000), qPrintable(format));
    QVERIFY(!path.isEmpty());
    QVERIFY(m_manager->addImageFile(path));
    // The stored name ends in .jpg for each row, the PNG source included.
    QCOMPARE(QImageReader(ZkAIVideoManager::userFolder() + QStringLiteral("/vbc_06.jpg")).size(), stored);
    // The tile picture is made once, at most 336 x 189.
    const QString tile = ZkAIVideoManager::getIconPath(_itemNamed(QStringLiteral("vbc_06")));
    QVERIFY(tile.endsWith(QLatin1String("vbc_06_thumbnail.jpg")));
    // Fitting a 2:1 picture into 336 x 189 is limited by the width, and 336 / 2 gives 168. The
    // result is the same for the scaled and the unscaled copy.
    QCOMPARE(QImageReader(tile).size(), QSize(336, 168));
}

void TestAIVideoManager::deletingTheSelectedPictureSelectsClear()
{
    QVERIFY(m_manager->addImageFile(_picture(QStringLiteral("a.png"), QSize(200, 200))));
    AIItem own = _itemNamed(QStringLiteral("vbc_06"));
    m_manager->selectItem(own);
    QCOMPARE(m_manager->querySelectedFileId(0), QStringLiteral("vbc_06"));
    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 2);
    QVERIFY(_sent(kVirtualBgImgSlot).last().arguments.value(0).toString().endsWith(QLatin1String("/vbc_06.jpg")));

    // Created after the selection, so that it counts only the list sent by the deletion.
    QSignalSpy lists(m_manager, &ZkAIVideoManager::onItemsChanged);
    // Fetched again because the earlier copy was taken before the picture was selected.
    own = _itemNamed(QStringLiteral("vbc_06"));
    m_manager->deleteItem(own);
    QCOMPARE(m_manager->querySelectedFileId(0), QStringLiteral("clear"));
    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 0);
    QCOMPARE(lists.size(), 1);
    const QList<AIItem> list = lists.first().first().value<QList<AIItem>>();
    QVERIFY(list.first().selected);
}

void TestAIVideoManager::deletingAnotherKeepsTheSelection()
{
    const QString source = _picture(QStringLiteral("b.png"), QSize(200, 200));
    QVERIFY(m_manager->addImageFile(source));
    QVERIFY(m_manager->addImageFile(source));
    AIItem kept = _itemNamed(QStringLiteral("vbc_07"));
    m_manager->selectItem(kept);
    // Remembered so that the check after the deletion can prove that no background was sent again.
    const int modes = _sent(kVirtualBgModeSlot).size();
    QSignalSpy lists(m_manager, &ZkAIVideoManager::onItemsChanged);
    AIItem other = _itemNamed(QStringLiteral("vbc_06"));
    m_manager->deleteItem(other);
    QCOMPARE(lists.size(), 1);
    QCOMPARE(_sent(kVirtualBgModeSlot).size(), modes);
    QCOMPARE(m_manager->querySelectedFileId(0), QStringLiteral("vbc_07"));
    // The remaining picture keeps its name and is still the selected tile.
    QVERIFY(_itemNamed(QStringLiteral("vbc_07")).selected);
    // A built-in picture cannot be deleted.
    QVERIFY(!m_manager->deleteImage(_itemNamed(QStringLiteral("beach"))));
}

void TestAIVideoManager::savedChoicesAreAppliedAtLoad()
{
    ZkCache* cache = ZkCache::instance();
    // The choices are written straight to the cache, past the manager, so they take effect only
    // through the load below.
    cache->set(QStringLiteral("forest"), ZkCacheKey::videoVirtualBg());
    cache->set(QStringLiteral("Whiten"), ZkCacheKey::videoBeauty());
    cache->set(35, ZkCacheKey::videoBeauty() + QStringLiteral("_Whiten"));
    cache->set(QStringLiteral("Dream"), ZkCacheKey::videoFilter());
    cache->set(70, ZkCacheKey::videoFilter() + QStringLiteral("_Dream"));
    m_manager->clearAll();
    m_sdk.clearRequests();
    m_manager->onCanUseVideoVirtualBackground(true);

    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 2);
    const QString copy = _sent(kVirtualBgImgSlot).last().arguments.value(0).toString();
    QVERIFY(copy.endsWith(QLatin1String("/forest.jpg")));
    // The path sent to the SDK leads to a readable picture file of the size 1280 x 720.
    QCOMPARE(QImageReader(copy).size(), QSize(1280, 720));
    // Every beauty entry with a level is applied, the saved filter with its level.
    QList<QPair<int, int>> beauty;
    for (const auto& request : _sent(kBeautySlot))
        beauty.append({request.arguments.value(0).toInt(), request.arguments.value(1).toInt()});
    // Only Whiten, entry 2, has a stored level, 35. init() removed the others, so entries 1 and 3
    // go out with their defaults of 50 and 30.
    QCOMPARE(beauty, (QList<QPair<int, int>>{{1, 50}, {2, 35}, {3, 30}}));
    QCOMPARE(_sent(kFilterSlot).size(), 1);
    QCOMPARE(_sent(kFilterSlot).first().arguments, (QVariantList{15, 70}));
}

void TestAIVideoManager::savedPictureIsAppliedByItsPath()
{
    // A saved own picture is applied by its place in the user's folder, listed or not.
    ZkCache::instance()->set(QStringLiteral("vbc_07"), ZkCacheKey::videoVirtualBg());
    m_manager->clearAll();
    m_sdk.clearRequests();
    m_manager->onCanUseVideoVirtualBackground(true);
    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 2);
    QVERIFY(_sent(kVirtualBgImgSlot).last().arguments.value(0).toString().endsWith(QLatin1String("/vbc_07.jpg")));
    // The first own picture without built-ins has index 0, like the blur, and is still the picture.
    ZkCache::instance()->set(QStringLiteral("vbc_00"), ZkCacheKey::videoVirtualBg());
    m_manager->clearAll();
    m_sdk.clearRequests();
    m_manager->onCanUseVideoVirtualBackground(true);
    // The index alone cannot decide the mode: blur, also index 0, gives mode 1 in
    // ownPictureIndexComesFromItsName().
    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 2);
    // Built by hand instead of taken from the list, to show that the name and index are enough to
    // find the path.
    AIItem own;
    own.name = QStringLiteral("vbc_07");
    own.index = 7;
    QVERIFY(m_manager->getImagePath(own).endsWith(QLatin1String("/vbc_07.jpg")));
}

void TestAIVideoManager::ownPictureIndexComesFromItsName()
{
    ZkCache::instance()->set(QStringLiteral("vbc_07"), ZkCacheKey::videoVirtualBg());
    // The selected item is worked out from the cache at the call, so no new load is needed after
    // the set() above. The digits of vbc_07 give the index 7.
    const AIItem saved = m_manager->getSelectedItem(0);
    QCOMPARE(saved.index, 7);
    QVERIFY(!saved.builtIn);
    ZkCache::instance()->set(QStringLiteral("blur"), ZkCacheKey::videoVirtualBg());
    QCOMPARE(m_manager->getSelectedItem(0).index, 0);
    m_manager->clearAll();
    m_sdk.clearRequests();
    m_manager->onCanUseVideoVirtualBackground(true);
    // Blur is a mode of its own and needs no picture, hence 1 and not 2.
    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 1);
}

void TestAIVideoManager::loginResultTurnsEffectsOff()
{
    // Unlike the sign-in in initTestCase(), this result reaches a manager that already exists.
    ZkTest::signInAs(m_sdk, 52);
    // The result may arrive after signInAs() returns, so the state is polled before the requests
    // are read.
    QTRY_VERIFY(!m_manager->canUse());
    QCOMPARE(_sent(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 0);
    QCOMPARE(_sent(kBeautySlot).last().arguments, (QVariantList{0, 0}));
    QCOMPARE(_sent(kFilterSlot).last().arguments, (QVariantList{0, 0}));
    const QList<AIItem> list = m_manager->getVirtualBgItems();
    // Only clear remains: with the effects off the pictures, blur and the add tile all leave the
    // list. The next init() makes the manager usable again.
    QCOMPARE(list.size(), 1);
    QVERIFY(list.first().selected);
}

void TestAIVideoManager::compareLevelIsNotStored()
{
    // Entry 20 is the last of the 21 filters, and the same index appears as the first argument
    // sent to the SDK.
    AIItem retro = m_manager->getEffectItems(2).at(20);
    m_manager->selectItem(retro);
    retro.level = 0;
    // With false the level reaches the SDK but not the cache, so the filter can be shown at 0 for
    // comparison without losing the user's value.
    m_manager->updateEffectLevel(retro, false);
    QCOMPARE(_sent(kFilterSlot).last().arguments, (QVariantList{20, 0}));
    // The item passed in carries level 0, so the answer of 60 comes from the manager's own default
    // and not from the item.
    QCOMPARE(m_manager->queryEffectLevel(retro), 60);
    retro.level = 25;
    // With true the level is stored as well, and the query then returns 25 in place of the
    // default.
    m_manager->updateEffectLevel(retro, true);
    QCOMPARE(m_manager->queryEffectLevel(retro), 25);
}

ZK_TEST_MAIN(TestAIVideoManager)
#include "tst_aivideomanager.moc"
