/*
 * Manages the virtual backgrounds (section 0), beauty effects (1) and filters (2): it builds their
 * item lists, stores the choices and applies them to the SDK. Names and choices live in ZkCache;
 * the lists are rebuilt from there on demand and sent out through onItemsChanged, so a choice has
 * to be stored before fetchItems() is called. Once a login result has cleared the state,
 * onCanUseVideoVirtualBackground() must run to load the data and apply the stored choices again.
 * The user's own pictures are files in a folder per user id, listed by name in the cache.
 */
#include "settings/ZkAIVideoManager.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QScopedPointer>

#include <algorithm>

using namespace KorvSDK;

namespace {
const char kPack[] = "ZkVirtualBackground.rcc";
const char kCatalogue[] = ":/raw/ai_video.json";
const char kBackgrounds[] = ":/raw/vbs.json";
const char kIconFolder[] = ":/res/aiicons/";
const char kOwnPrefix[] = "vbc_";
const char kThumbnail[] = "thumbnail";
// Limits of the thumbnails and of stored jpg pictures; both are 16:9, and scaling keeps the
// picture's own proportions within them.
const QSize kTileMax(336, 189);
const QSize kStoredMax(1280, 720);
// Safe form: files the client writes are readable by the user alone, not
// opened to group and others.
const QFileDevice::Permissions kFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QVariant readJson(const QString& path, bool& opened)
{
    QFile file(path);
    // opened tells only whether the file could be opened; text that does not parse still leaves it
    // true.
    opened = file.open(QIODevice::ReadOnly);
    if (!opened)
        return QVariant();
    QByteArray text = file.readAll();
    // Text from the first NUL byte on is cut off before parsing.
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return QtJson::parse(QString::fromUtf8(text));
}

bool isOwnName(const QString& name)
{
    // The prefix may stand anywhere, because getImagePath() passes a whole path and not just a
    // name.
    return name.contains(QLatin1String(kOwnPrefix));
}

void setVirtualBgMode(int mode)
{
    KorvSdkAdaptor::getInstance()->setVirtualBgMode(ZkVirtualBgMode(mode));
}
} // namespace

ZkAIVideoManager* ZkAIVideoManager::instance()
{
    static QMutex mutex;
    static QScopedPointer<ZkAIVideoManager> manager;
    if (manager)
        return manager.data();
    QMutexLocker lock(&mutex);
    // The constructor runs with the mutex held and the pointer still null. Nothing it reaches may
    // call instance(), directly or through getIconPath(), since the mutex is not recursive and the
    // thread would wait for itself.
    if (!manager)
        manager.reset(new ZkAIVideoManager());
    return manager.data();
}

ZkAIVideoManager::ZkAIVideoManager()
    : beautyNames{QStringLiteral("clear"), QStringLiteral("Smooth"), QStringLiteral("Whiten"), QStringLiteral("Blush")}
    , filterNames{QStringLiteral("clear"),     QStringLiteral("Concise"),   QStringLiteral("Natural"),
                  QStringLiteral("Exquisite"), QStringLiteral("Peaceful"),  QStringLiteral("Soft"),
                  QStringLiteral("LightLuxury"), QStringLiteral("Youth"),   QStringLiteral("Rain"),
                  QStringLiteral("Campus"),    QStringLiteral("Warmth"),    QStringLiteral("Refreshing"),
                  QStringLiteral("Galaxy"),    QStringLiteral("Pure"),      QStringLiteral("Dawn"),
                  QStringLiteral("Dream"),     QStringLiteral("Highlight"), QStringLiteral("Elegant"),
                  QStringLiteral("Nostalgia"), QStringLiteral("Dark"),      QStringLiteral("Retro")}
{
    // The pack is registered before the call at the end reads the catalogues from resource paths.
    ZkResourceManager::registerResource(QString::fromLatin1(kPack));
    qRegisterMetaType<AIItem>("AIItem");
    qRegisterMetaType<QList<AIItem>>("QList<AIItem>");
    qRegisterMetaType<QList<QString>>("QList<QString>");
    qRegisterMetaType<ZkClientConfigResult>("ZkClientConfigResult");
    qRegisterMetaType<ZkLoginState>("ZkLoginState");
    qRegisterMetaType<ZkAccountInfo>("ZkAccountInfo");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigLoginResult, this, &ZkAIVideoManager::onLoginResult);
    onCanUseVideoVirtualBackground(true);
}

bool ZkAIVideoManager::setAddUploadBtnVisible(bool bVisible)
{
    UILogImpl("UI", 2, "%s bVisible: %d ", __FUNCTION__, int(bVisible));
    // Takes effect when the list is next built; no signal is sent from here.
    addUploadBtnVisible = bVisible;
    return true;
}

void ZkAIVideoManager::onCanUseVideoVirtualBackground(bool canUse)
{
    Q_UNUSED(canUse)
    if (usable && loaded)
        return;
    usable = true;
    loaded = true;
    // The data comes first: getSelectedItem() looks names up in vbImages, and the default levels
    // come from the icons map.
    loadData();
    loadSelectedData(0);
    loadSelectedData(1);
    loadSelectedData(2);
    fetchItems(currentSection);
}

void ZkAIVideoManager::loadData()
{
    bool opened = false;
    const QVariant catalogue = readJson(QString::fromLatin1(kCatalogue), opened);
    // If a catalogue cannot be opened, its maps stay as they are.
    if (opened) {
        const QVariantMap root = catalogue.toMap();
        icons = root.value(QStringLiteral("icons")).toMap();
        names = root.value(QStringLiteral("names")).toMap();
    }
    _clearVbImages();
    const QVariant backgrounds = readJson(QString::fromLatin1(kBackgrounds), opened);
    if (opened) {
        QStringList builtIn = backgrounds.toMap().keys();
        std::sort(builtIn.begin(), builtIn.end());
        // The count leaves out the "blur" entry that is already in vbImages. Two backgrounds give
        // a count of 2 and a list of 3.
        builtInVbCount = builtIn.size();
        vbImages.append(builtIn);
    }
}

void ZkAIVideoManager::_clearVbImages()
{
    // "blur" is first in the list, whatever the pack holds, so the backgrounds start at index 1.
    vbImages = QStringList{QStringLiteral("blur")};
    builtInVbCount = 0;
}

void ZkAIVideoManager::loadSelectedData(int section)
{
    const AIItem selected = getSelectedItem(section);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (section == 0) {
        if (!usable)
            return;
        // Fault mended: by index alone, the own picture vbc_00 (index 0, made
        // when the pack lists no backgrounds) would be applied as the blur.
        if (selected.name == QLatin1String("clear")) {
            setVirtualBgMode(0);
        } else if (selected.name == QLatin1String("blur")) {
            setVirtualBgMode(1);
        } else {
            const QString path = getImagePath(selected);
            if (!path.isEmpty()) {
                // The mode is set to picture before the picture itself is handed over, as in
                // selectItem().
                setVirtualBgMode(2);
                sdk->setVirtualBgImg(path);
            }
        }
        return;
    }
    // With "clear" chosen nothing is sent, even if single effects have a stored level.
    if (selected.index == 0 || selected.name.isEmpty())
        return;
    if (section == 1) {
        // Beauty effects add up: each one with a level above 0 is applied, not just the selected
        // one. A filter replaces the other, so only the chosen one is sent.
        for (const AIItem& item : getEffectItems(1)) {
            if (item.level > 0)
                sdk->setVideoBeautyEffect(ZkBeautyStyle(item.index), item.level);
        }
    } else if (section == 2) {
        sdk->setVideoFilterEffect(ZkFilterStyle(selected.index), selected.level);
    }
}

void ZkAIVideoManager::fetchItems(int section)
{
    // Remembered so that a later reload sends the list of the same section.
    currentSection = section;
    const QList<AIItem> list = section == 0 ? getVirtualBgItems() : getEffectItems(section);
    emit onItemsChanged(list, section);
}

QList<AIItem> ZkAIVideoManager::getVirtualBgItems()
{
    QList<AIItem> list;
    AIItem clear;
    clear.type = 0;
    clear.index = -2;
    clear.builtIn = true;
    clear.name = QStringLiteral("clear");
    // While the feature is unusable the list is the clear tile alone, whatever is stored.
    if (!usable) {
        clear.selected = true;
        list.append(clear);
        return list;
    }
    const QString saved = querySelectedFileId(0);
    clear.selected = saved.isEmpty() || saved == QLatin1String("clear");
    list.append(clear);
    // The order is clear, blur, built-in backgrounds, own pictures, add tile. deleteItem() relies
    // on clear being first.
    for (int i = 0; i < vbImages.size(); ++i) {
        AIItem item;
        item.type = 0;
        item.index = i;
        item.builtIn = !isOwnName(vbImages.at(i));
        item.name = vbImages.at(i);
        item.selected = item.name == saved;
        list.append(item);
    }
    const QStringList own = _ownNames();
    for (int j = 0; j < own.size(); ++j) {
        AIItem item;
        item.type = 0;
        // Own pictures count on from builtInVbCount, which leaves out blur. With two backgrounds
        // the last one has index 2 and so has the first own picture, so an index alone does not
        // identify an item; the name must be compared too.
        item.index = builtInVbCount + j;
        item.builtIn = false;
        item.name = own.at(j);
        item.selected = item.name == saved;
        list.append(item);
    }
    // The add tile disappears once the limit is reached, and returns after a deletion.
    if (!overQuantity() && addUploadBtnVisible) {
        AIItem add;
        add.type = 0;
        add.index = -1;
        add.builtIn = true;
        add.name = QStringLiteral("add");
        list.append(add);
    }
    return list;
}

QList<AIItem> ZkAIVideoManager::getEffectItems(int section)
{
    const QStringList& effectNames = section == 1 ? beautyNames : filterNames;
    const QString saved = querySelectedFileId(section);
    QList<AIItem> list;
    for (int i = 0; i < effectNames.size(); ++i) {
        AIItem item;
        item.type = section;
        item.index = i;
        item.builtIn = true;
        item.name = effectNames.at(i);
        // The default level applies until the user has stored one for this effect.
        item.level = ZkCache::instance()->getInt32(getItemKey(item), _defaultLevel(item.name));
        item.selected = (saved.isEmpty() && i == 0) || item.name == saved;
        item.displayName = _displayName(item.name);
        list.append(item);
    }
    return list;
}

int ZkAIVideoManager::_defaultLevel(const QString& name) const
{
    return icons.value(name).toMap().value(QStringLiteral("len")).toInt();
}

QString ZkAIVideoManager::_displayName(const QString& name) const
{
    // A name or language missing from the catalogue gives an empty label.
    return names.value(name).toMap().value(ZkApplicationObserver::instance()->currentLanguage()).toString();
}

QString ZkAIVideoManager::querySelectedFileId(int section)
{
    const QString key = getSectionKey(section);
    // Only a section other than 0, 1 and 2 has no key.
    if (key.isEmpty())
        return QString();
    const QString stored = ZkCache::instance()->getString(key);
    // With nothing stored the answer is "clear" in each section, as both effect lists start with
    // it.
    if (!stored.isEmpty())
        return stored;
    if (section == 1)
        return beautyNames.first();
    if (section == 2)
        return filterNames.first();
    return QStringLiteral("clear");
}

AIItem ZkAIVideoManager::getSelectedItem(int section)
{
    AIItem item;
    item.name = querySelectedFileId(section);
    item.selected = true;
    item.type = section;
    if (section == 1 || section == 2) {
        // A stored name that is no longer in the list gives -1.
        item.index = (section == 1 ? beautyNames : filterNames).indexOf(item.name);
        item.builtIn = true;
        item.level = queryEffectLevel(item);
        item.displayName = _displayName(item.name);
    } else if (vbImages.contains(item.name)) {
        item.index = vbImages.indexOf(item.name);
        item.builtIn = true;
    } else if (item.name != QLatin1String("clear")) {
        // The number in the name serves as index: "vbc_07" gives 7.
        item.index = item.name.mid(item.name.lastIndexOf(QLatin1Char('_')) + 1).toInt();
        item.builtIn = false;
    } else {
        item.index = -2;
        item.builtIn = false;
    }
    return item;
}

int ZkAIVideoManager::queryEffectLevel(const AIItem& item)
{
    return ZkCache::instance()->getInt32(getItemKey(item), _defaultLevel(item.name));
}

bool ZkAIVideoManager::valideId(const AIItem& item)
{
    // The add tile is no choice that could be stored.
    if (item.index == -1)
        return false;
    QString expected;
    if (item.type == 0) {
        // The clear tile has no place in vbImages, so its name is taken as it is.
        if (item.index < 0) {
            // Built-in names are looked up before the own list because the two can share an index.
            expected = item.name;
        } else if (vbImages.contains(item.name)) {
            expected = item.name;
        } else {
            const QStringList own = _ownNames();
            // Reverses the numbering of getVirtualBgItems(). With blur and two backgrounds the
            // size is 3, so index 2 gives position 0 and index 3 position 1.
            const int position = item.index - vbImages.size() + 1;
            if (position >= 0 && position < own.size())
                expected = own.at(position);
        }
    } else if (item.type == 1 || item.type == 2) {
        const QStringList& effectNames = item.type == 1 ? beautyNames : filterNames;
        if (item.index >= 0 && item.index < effectNames.size())
            expected = effectNames.at(item.index);
    }
    // The name must match what now stands at that position. An item kept from before a deletion
    // points at its successor and is refused.
    return !expected.isEmpty() && expected == item.name;
}

void ZkAIVideoManager::selectItem(AIItem& item)
{
    UILogImpl("UI", 2, "%s-1 %d %d", "selectItem", item.type, item.index);
    if (!valideId(item)) {
        UILogImpl("UI", 2, "AIVideo => item invalided %s", qUtf8Printable(item.name));
        return;
    }
    UILogImpl("UI", 2, "%s-2 %d %d", "selectItem", item.type, item.index);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    if (item.type == 1 || item.type == 2) {
        // Stored first, because fetchItems() below reads the selection from the cache to mark the
        // new tile.
        ZkCache::instance()->set(item.name, getSectionKey(item.type));
        if (item.type == 1)
            sdk->setVideoBeautyEffect(ZkBeautyStyle(item.index), item.level);
        else
            sdk->setVideoFilterEffect(ZkFilterStyle(item.index), item.level);
        fetchItems(item.type);
        return;
    }
    if (item.type != 0)
        return;
    UILogImpl("UI", 2, "%s-3 %d %d", "selectItem", 0, item.index);
    // Fault mended: by index alone, the own picture vbc_00 (index 0 when the
    // pack lists no backgrounds) would be chosen as the blur.
    if (item.name == QLatin1String("clear") || item.name == QLatin1String("blur")) {
        UILogImpl("UI", 2, "%s-4 %d %d", "selectItem", 0, item.index);
        ZkCache::instance()->set(item.name, getSectionKey(0));
        setVirtualBgMode(item.name == QLatin1String("clear") ? 0 : 1);
        fetchItems(0);
        return;
    }
    const QString path = getImagePath(item);
    UILogImpl("UI", 2, "%s-5 %d %d", "selectItem", 0, item.index);
    if (path.isEmpty()) {
        UILogImpl("UI", 2, "AIVideo => not found image %s", qUtf8Printable(item.name));
        return;
    }
    // The choice is stored only once a path is known, so a refused item leaves the old selection
    // in place.
    ZkCache::instance()->set(item.name, getSectionKey(0));
    setVirtualBgMode(2);
    sdk->setVirtualBgImg(path);
    fetchItems(0);
}

void ZkAIVideoManager::updateEffectLevel(const AIItem& item, bool persist)
{
    // Backgrounds have no level.
    if (item.type != 1 && item.type != 2)
        return;
    // Without persist the level reaches the SDK but is forgotten when the lists are next read.
    if (persist)
        ZkCache::instance()->set(item.level, getItemKey(item));
    if (item.type == 1)
        KorvSdkAdaptor::getInstance()->setVideoBeautyEffect(ZkBeautyStyle(item.index), item.level);
    else
        KorvSdkAdaptor::getInstance()->setVideoFilterEffect(ZkFilterStyle(item.index), item.level);
}

QString ZkAIVideoManager::userFolder()
{
    // The folder depends on the id of the current user, so paths should be asked for anew after a
    // login and not kept.
    return ZkConfig::userVbgDirectory(QString::number(KorvSdkAdaptor::getInstance()->getUserId()));
}

QString ZkAIVideoManager::getImagePath(const AIItem& item)
{
    if (item.type != 0)
        return QString();
    const QString path = userFolder() + QLatin1Char('/') + item.name + QLatin1String(".jpg");
    // An own picture already lies in the folder. Its path is built from the name alone, without a
    // look at the disk.
    if (isOwnName(path))
        return path;
    // QFile::copy() does not overwrite, so an earlier copy is removed first, after being made
    // writable.
    if (QFile::exists(path)) {
        QFile::setPermissions(path, kFilePermissions);
        QFile::remove(path);
    }
    // The built-in picture exists only as a resource, so a real file is written for the SDK. A
    // copy of a resource takes over its read-only rights, which are replaced here.
    if (QFile::copy(QString::fromLatin1(kIconFolder) + item.name + QLatin1String("_hd.jpg"), path))
        QFile::setPermissions(path, kFilePermissions);
    return path;
}

QString ZkAIVideoManager::_iconFileName(const AIItem& item)
{
    if (item.type == 1 || item.type == 2)
        return icons.value(item.name).toMap().value(QStringLiteral("file")).toString();
    if (item.type != 0)
        return QString();
    if (!isOwnName(item.name))
        return item.index >= 0 && item.index < vbImages.size() ? vbImages.at(item.index) : QString();
    const QStringList own = _ownNames();
    // The same sum as in valideId(); the two must stay in step with the numbering of
    // getVirtualBgItems().
    const int position = item.index - vbImages.size() + 1;
    return position >= 0 && position < own.size() ? own.at(position) : QString();
}

QString ZkAIVideoManager::getIconPath(const AIItem& item)
{
    ZkAIVideoManager* manager = instance();
    const QString file = manager->_iconFileName(item);
    const QString folder = userFolder();
    if (isOwnName(file)) {
        const QString picture = folder + QLatin1Char('/') + item.name + QLatin1String(".jpg");
        const QString tile = folder + QLatin1Char('/') + item.name + QLatin1Char('_') + QLatin1String(kThumbnail)
                             + QLatin1String(".jpg");
        // The thumbnail is made on first use. A 1280 by 720 picture becomes 336 by 189, a square
        // one 189 by 189. Later calls find the file and skip the decoding.
        if (QFile::exists(picture) && !QFile::exists(tile)) {
            const QImage image(picture);
            if (!image.isNull()
                && image.scaled(kTileMax, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(tile, "jpg"))
                QFile::setPermissions(tile, kFilePermissions);
        }
        // The thumbnail path is returned even when there was no picture to make it from.
        return tile;
    }
    if (!file.isEmpty()) {
        // Beauty icons have a variant for the selected state; filters and backgrounds use one file
        // for both.
        const QString base = item.type == 1 && item.selected ? file + QLatin1String("_s") : file;
        const QString png = QString::fromLatin1(kIconFolder) + base + QLatin1String(".png");
        if (QFile::exists(png))
            return png;
        const QString jpg = QString::fromLatin1(kIconFolder) + base + QLatin1String(".jpg");
        if (QFile::exists(jpg))
            return jpg;
    }
    const QString own = folder + QLatin1Char('/') + item.name;
    if (item.type == 0 && QFile::exists(own))
        return own;
    return QString();
}

bool ZkAIVideoManager::addItem(QWidget& parent)
{
    // Checked before the dialog, so that the user does not pick a file in vain.
    if (overQuantity()) {
        emit onAddItemFail(TooManyImages);
        return false;
    }
    const QString path = QFileDialog::getOpenFileName(&parent, QStringLiteral("Open Image"), QString(),
                                                      tr("Images (*.png *.jpg *.jpeg)"));
    if (path.isEmpty()) {
        emit onAddItemFail(NoFileChosen);
        return false;
    }
    return addImageFile(path);
}

bool ZkAIVideoManager::addImageFile(const QString& path)
{
    // Repeated here because this method can also be called without the dialog.
    if (overQuantity()) {
        emit onAddItemFail(TooManyImages);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit onAddItemFail(FileError);
        return false;
    }
    // The size is checked before decoding, so an oversized file is never read as an image.
    if (file.size() > kMaxFileBytes) {
        emit onAddItemFail(FileTooLarge);
        return false;
    }
    const QImage image = QImageReader(&file).read();
    // A file that cannot be decoded gives a null image of width 0 and is reported as too small.
    if (image.width() < kMinImageSide || image.height() < kMinImageSide) {
        emit onAddItemFail(ImageTooSmall);
        return false;
    }
    const QString name = _nextOwnName();
    const QString target = userFolder() + QLatin1Char('/') + name + QLatin1String(".jpg");
    bool written = false;
    // Only the exact suffix "jpg" is scaled to fit 1280 by 720; 4000 by 3000 becomes 960 by 720,
    // and a smaller picture is enlarged. Other suffixes, "JPG" and "jpeg" included, are converted
    // at full size.
    if (QFileInfo(path).suffix() == QLatin1String("jpg")) {
        written = image.scaled(kStoredMax, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(target, "jpg", 100);
    } else {
        QImageWriter writer(target, "jpg");
        written = writer.canWrite() && writer.write(image);
    }
    if (!written) {
        // A failed save may leave part of a file, which would make _nextOwnName() skip the number.
        QFile::remove(target);
        emit onAddItemFail(FileError);
        return false;
    }
    QFile::setPermissions(target, kFilePermissions);
    // The name is listed only after the file is complete, so a failed save leaves no entry without
    // a picture.
    std::vector<std::string> own = queryCustomFileIds();
    own.push_back(name.toStdString());
    ZkCache::instance()->set(own, ZkCacheKey::videoVirtualBgList());
    fetchItems(0);
    return true;
}

QString ZkAIVideoManager::_nextOwnName()
{
    const QStringList own = _ownNames();
    const QString folder = userFolder();
    // After a deletion the count can point at a stored picture: step on to a free number.
    for (int n = own.size() + vbImages.size() - 1;; ++n) {
        const QString name = QLatin1String(kOwnPrefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!own.contains(name) && !QFile::exists(folder + QLatin1Char('/') + name + QLatin1String(".jpg")))
            return name;
    }
}

bool ZkAIVideoManager::deleteImage(const AIItem& item)
{
    if (item.builtIn)
        return false;
    std::vector<std::string> own = queryCustomFileIds();
    const auto found = std::find(own.begin(), own.end(), item.name.toStdString());
    // A name that is not on the list is refused before a file is touched.
    if (found == own.end())
        return false;
    const QString picture = getImagePath(item);
    // The picture goes before getIconPath() is asked for the thumbnail; otherwise that call could
    // create the thumbnail anew.
    QFile::remove(picture);
    // This has to run while the name is still in the stored list, since the lookup goes by
    // position in it.
    const QString tile = getIconPath(item);
    if (!tile.isEmpty())
        QFile::remove(tile);
    QFile::remove(picture + QLatin1String("_tmp"));
    own.erase(found);
    ZkCache::instance()->set(own, ZkCacheKey::videoVirtualBgList());
    return true;
}

void ZkAIVideoManager::deleteItem(AIItem& item)
{
    if (item.type != 0 || item.builtIn || !deleteImage(item))
        return;
    QList<AIItem> list = getVirtualBgItems();
    if (item.selected || querySelectedFileId(0) == item.name) {
        // The deleted picture was in use, so the clear tile, first in the list, takes its place.
        // selectItem() sends the new list itself, hence the return.
        selectItem(list.first());
        return;
    }
    emit onItemsChanged(list, 0);
}

bool ZkAIVideoManager::overQuantity()
{
    // The limit itself counts as full, so kMaxOwnImages pictures can be stored.
    return queryCustomFileIds().size() >= size_t(kMaxOwnImages);
}

QString ZkAIVideoManager::getSectionKey(int section)
{
    switch (section) {
    case 0:
        return ZkCacheKey::videoVirtualBg();
    case 1:
        return ZkCacheKey::videoBeauty();
    case 2:
        return ZkCacheKey::videoFilter();
    default:
        return QString();
    }
}

QString ZkAIVideoManager::getItemKey(const AIItem& item)
{
    // Levels are kept per effect, under the section key followed by the effect name.
    return getSectionKey(item.type) + QLatin1Char('_') + item.name;
}

std::vector<std::string> ZkAIVideoManager::queryCustomFileIds()
{
    return ZkCache::instance()->getVector(ZkCacheKey::videoVirtualBgList());
}

QStringList ZkAIVideoManager::_ownNames()
{
    QStringList own;
    for (const std::string& name : queryCustomFileIds())
        own.append(QString::fromStdString(name));
    return own;
}

void ZkAIVideoManager::onLoginResult(ZkLoginState state, int error, const ZkAccountInfo& info)
{
    // A failed login clears the state just as a successful one does.
    Q_UNUSED(state)
    Q_UNUSED(error)
    Q_UNUSED(info)
    clearAll();
}

void ZkAIVideoManager::clearAll()
{
    if (vbImages.isEmpty() && icons.isEmpty() && names.isEmpty()) {
        usable = false;
        return;
    }
    icons.clear();
    names.clear();
    // The stored choices are left in the cache; only the loaded data and the SDK state are reset,
    // so the next load can bring the choices back.
    _clearVbImages();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    setVirtualBgMode(0);
    sdk->setVideoBeautyEffect(ZkBeautyStyle(0), 0);
    sdk->setVideoFilterEffect(ZkFilterStyle(0), 0);
    // Makes the next onCanUseVideoVirtualBackground() load again. Until then the background list
    // holds only the clear tile.
    usable = false;
}
