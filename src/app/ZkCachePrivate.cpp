#include "app/ZkCachePrivate.h"

#include "app/ZkCacheFolderMove.h"
#include "app/ZkCacheHost.h"
#include "app/ZkCacheTags.h"
#include "app/ZkConfig.h"
#include "app/ZkWriteFailure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <atomic>
#include <cstring>

// long and unsigned long are handed to the library's 64-bit setters and getters.
static_assert(sizeof(long) == sizeof(int64_t) && sizeof(unsigned long) == sizeof(uint64_t),
              "the settings cache needs a 64-bit long");

namespace {

// Eight UTF-16 characters, and their low bytes (GCC and Clang vector types,
// which become SSE2 or NEON instructions).
typedef ushort EightCharacters __attribute__((vector_size(16)));
typedef unsigned char EightBytes __attribute__((vector_size(8)));

// The key's UTF-8 bytes for the library, in a buffer of the calling thread:
// settings are read on hot paths (once a video frame), and this spares two
// allocations and a general UTF-8 encoder a call. Valid until the thread's
// next call.
const std::string& keyBytes(const QString& key)
{
    thread_local std::string bytes;
    const ushort* characters = reinterpret_cast<const ushort*>(key.constData());
    const size_t length = size_t(key.size());
    bytes.resize(length);
    char* out = &bytes[0];
    // Catalogue keys are ASCII, whose UTF-8 bytes are the characters' low
    // bytes: narrow eight at a time, and note any character above 0x7f.
    EightCharacters all = {};
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        EightCharacters eight;
        std::memcpy(&eight, characters + i, sizeof eight);
        all |= eight;
        const EightBytes narrowed = __builtin_convertvector(eight, EightBytes);
        std::memcpy(out + i, &narrowed, sizeof narrowed);
    }
    ushort high = 0;
    for (size_t lane = 0; lane < 8; ++lane) {
        high |= all[lane];
    }
    for (; i < length; ++i) {
        high |= characters[i];
        out[i] = char(characters[i]);
    }
    if (high >= 0x80) {
        bytes = key.toStdString();
    }
    return bytes;
}

// What the catalogue's keys resolve to, kept per key: the keys are literals
// (ZkCacheKey), whose texts stay at one address for the whole run, so a read
// finds its store and key bytes by that address instead of making them again.
// Lock-free: entries are only ever added, and never change once published.
class ResolvedKeys
{
public:
    struct Entry
    {
        const QChar* text;
        int size;
        ZkCacheHost::Store store;
        std::string bytes;
    };

    const Entry* find(const QString& key)
    {
        // Only literals have a text that can never be freed and reused
        // (data_ptr() only reads: it does not detach).
        if (!const_cast<QString&>(key).data_ptr()->ref.isStatic()) {
            return nullptr;
        }
        const QChar* text = key.constData();
        const size_t start = slotOf(text);
        for (size_t i = 0; i < kSlots; ++i) {
            std::atomic<const Entry*>& slot = m_slots[(start + i) % kSlots];
            const Entry* entry = slot.load(std::memory_order_acquire);
            if (!entry) {
                return add(slot, key);
            }
            if (entry->text == text && entry->size == key.size()) {
                return entry;
            }
        }
        return nullptr;
    }

private:
    // Far more than the catalogue's keys.
    static constexpr size_t kSlots = 1024;

    static size_t slotOf(const QChar* text) { return (reinterpret_cast<uintptr_t>(text) >> 3) * 2654435761u % kSlots; }

    const Entry* add(std::atomic<const Entry*>& slot, const QString& key)
    {
        auto* entry = new Entry{key.constData(), key.size(), ZkCacheHost::storeOf(key), key.toStdString()};
        const Entry* expected = nullptr;
        if (slot.compare_exchange_strong(expected, entry, std::memory_order_acq_rel)) {
            return entry;
        }
        // Another thread filled the slot first: with this key, or with another
        // one, and then this key is resolved again on its next read.
        delete entry;
        return expected->text == key.constData() && expected->size == key.size() ? expected : nullptr;
    }

    std::atomic<const Entry*> m_slots[kSlots] = {};
};

ResolvedKeys& resolvedKeys()
{
    // Never destroyed: settings may be read during exit.
    static ResolvedKeys* keys = new ResolvedKeys();
    return *keys;
}

} // namespace

// Fault mended: the library maps a store's two files and writes through the
// mapping, and it maps a file it could only stretch (ftruncate) but not fill:
// on a full disk the first touch of such a page ends the process (SIGBUS)
// where a write would have failed. So every page of both files is given its room on disk
// first, and a store that cannot have it is not opened. Opened without
// following a link: a store is written where it lies, nowhere else.
// 0 when the store can be opened, else the errno.
static int reserveStoreFiles(const QString& folder, const QString& id)
{
    const off_t page = ::sysconf(_SC_PAGESIZE);
    for (const QString& name : {id, id + QStringLiteral(".crc")}) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno;
        struct stat info {};
        int error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
        // A new file gets the one page the library would give it.
        if (error == 0)
            error = ::posix_fallocate(fd, 0, qMax<off_t>(info.st_size, page));
        ::close(fd);
        if (error != 0)
            return error;
    }
    return 0;
}

ZkCachePrivate::ZkCachePrivate()
{
    appCacheFile();
}

ZkCachePrivate::~ZkCachePrivate()
{
    MMKV::unRegisterErrorHandler();
    MMKV::unRegisterLogHandler();
    if (m_userCache.load()) {
        MMKV::unRegisterErrorHandler();
        MMKV::unRegisterLogHandler();
    }
}

template <typename Result, typename Use>
Result ZkCachePrivate::assignCache(const QString& key, Result fallback, Use use)
{
    const ResolvedKeys::Entry* resolved = resolvedKeys().find(key);
    MMKV* store = nullptr;
    switch (resolved ? resolved->store : ZkCacheHost::storeOf(key)) {
    case ZkCacheHost::AppStore:
        store = m_appCache;
        break;
    case ZkCacheHost::UserStore:
        store = m_userCache.load(std::memory_order_acquire);
        break;
    case ZkCacheHost::NoStore:
        break;
    }
    if (!store) {
        return fallback;
    }
    return use(store, resolved ? resolved->bytes : keyBytes(key));
}

template <typename Use> void ZkCachePrivate::assignCache(const QString& key, Use use)
{
    assignCache(key, false, [&use](MMKV* store, const std::string& bytes) {
        use(store, bytes);
        return true;
    });
}

template <typename Use> void ZkCachePrivate::assignWrite(const QString& key, Use use)
{
    assignCache(key, [&use](MMKV* store, const std::string& bytes) {
        // Fault mended: when the library cannot grow the store's file (a full
        // or read-only disk) the setting is lost while the user takes it as
        // saved, so the user hears of it.
        if (!use(store, bytes))
            ZkWriteFailure::instance()->report(ZkWriteFailure::Settings,
                                               ZkConfig::appDataDirectory() + QStringLiteral("/Cache"));
    });
}

void ZkCachePrivate::initWithUserId(long userId)
{
    QMutexLocker locker(&m_userCacheSwitch);
    userCacheFile(userId);
}

void ZkCachePrivate::closeUserCache()
{
    QMutexLocker locker(&m_userCacheSwitch);
    _closeUserCacheLocked();
}

void ZkCachePrivate::set(bool value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(value, bytes); });
}

void ZkCachePrivate::set(int value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(int32_t(value), bytes); });
}

void ZkCachePrivate::set(unsigned int value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(uint32_t(value), bytes); });
}

void ZkCachePrivate::set(long value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(int64_t(value), bytes); });
}

void ZkCachePrivate::set(unsigned long value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(uint64_t(value), bytes); });
}

void ZkCachePrivate::set(float value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(value, bytes); });
}

void ZkCachePrivate::set(double value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(value, bytes); });
}

void ZkCachePrivate::set(const QString& value, const QString& key)
{
    const std::string text = value.toStdString();
    assignWrite(key, [&text](MMKV* store, const std::string& bytes) { return store->set(text, bytes); });
}

void ZkCachePrivate::set(const char* value, const QString& key)
{
    assignWrite(key, [value](MMKV* store, const std::string& bytes) { return store->set(value, bytes); });
}

void ZkCachePrivate::set(const std::vector<std::string>& value, const QString& key)
{
    assignWrite(key, [&value](MMKV* store, const std::string& bytes) { return store->set(value, bytes); });
}

QString ZkCachePrivate::getString(const QString& key)
{
    return assignCache(key, QString(), [](MMKV* store, const std::string& bytes) {
        std::string result;
        store->getString(bytes, result);
        // Texts end at their first NUL, as they always have for readers.
        return QString::fromUtf8(result.c_str());
    });
}

std::vector<std::string> ZkCachePrivate::getVector(const QString& key)
{
    return assignCache(key, std::vector<std::string>(), [](MMKV* store, const std::string& bytes) {
        std::vector<std::string> result;
        store->getVector(bytes, result);
        return result;
    });
}

bool ZkCachePrivate::getBool(const QString& key, bool defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return store->getBool(bytes, defaultValue);
    });
}

int ZkCachePrivate::getInt32(const QString& key, int defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return int(store->getInt32(bytes, defaultValue));
    });
}

unsigned int ZkCachePrivate::getUInt32(const QString& key, unsigned int defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return (unsigned int)store->getUInt32(bytes, defaultValue);
    });
}

long ZkCachePrivate::getInt64(const QString& key, long defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return long(store->getInt64(bytes, defaultValue));
    });
}

unsigned long ZkCachePrivate::getUInt64(const QString& key, unsigned long defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return (unsigned long)store->getUInt64(bytes, defaultValue);
    });
}

float ZkCachePrivate::getFloat(const QString& key, float defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return store->getFloat(bytes, defaultValue);
    });
}

double ZkCachePrivate::getDouble(const QString& key, double defaultValue)
{
    return assignCache(key, defaultValue, [defaultValue](MMKV* store, const std::string& bytes) {
        return store->getDouble(bytes, defaultValue);
    });
}

void ZkCachePrivate::remove(const QString& key)
{
    // A removal is written as an empty value.
    assignWrite(key, [](MMKV* store, const std::string& bytes) {
        if (store->containsKey(bytes)) {
            store->removeValueForKey(bytes);
        }
        return true;
    });
}

void ZkCachePrivate::remove(const QStringList& keys)
{
    // Nothing to remove, and no first key to choose a store by.
    if (keys.isEmpty()) {
        return;
    }
    // The first key chooses the store; a key of the other store is looked up
    // in this one, is not found and stays.
    assignCache(keys.first(), [&keys](MMKV* store, const std::string&) {
        std::vector<std::string> present;
        for (const QString& key : keys) {
            std::string bytes = key.toStdString();
            if (store->containsKey(bytes)) {
                present.push_back(std::move(bytes));
            }
        }
        store->removeValuesForKeys(present);
    });
}

bool ZkCachePrivate::containsKey(const QString& key)
{
    return assignCache(key, false,
                       [](MMKV* store, const std::string& bytes) { return store->containsKey(bytes); });
}

QString ZkCachePrivate::appCacheDir()
{
    const QString root = ZkConfig::appDataDirectory() + QStringLiteral("/Cache/");
    QDir().mkpath(root);
    return root;
}

void ZkCachePrivate::appCacheFile()
{
    MMKV::initializeMMKV(appCacheDir().toStdString(), MMKVLogInfo, nullptr);
    m_appCacheId = md5(ZkCacheTags::appTag());
    m_appCache = _openStore(m_appCacheId.toStdString(), appCacheDir(), std::string());
}

MMKV* ZkCachePrivate::_openStore(const std::string& id, const QString& folder, const std::string& root)
{
    if (const int error = reserveStoreFiles(folder, QString::fromStdString(id))) {
        // Its settings read as their defaults this run, and are not saved.
        ZkWriteFailure::instance()->report(ZkWriteFailure::Settings, folder, error);
        return nullptr;
    }
    std::string cryptKey = id;
    std::string rootPath = root;
    MMKV* store = MMKV::mmkvWithID(id, MMKV_SINGLE_PROCESS, &cryptKey, root.empty() ? nullptr : &rootPath);
    registerHandler();
    return store;
}

QString ZkCachePrivate::userCacheDir(long userId)
{
    m_userCacheId = md5(ZkCacheTags::userTag() + QLatin1Char('-') + QString::number(userId));
    const QString folder = appCacheDir() + m_userCacheId;
    if (!QFileInfo::exists(folder)) {
        _dataSynchronization(folder);
        QDir().mkpath(folder);
    }
    return folder;
}

void ZkCachePrivate::userCacheFile(long userId)
{
    const QString folder = userCacheDir(userId);
    std::string id = m_userCacheId.toStdString();
    MMKV* open = m_userCache.load(std::memory_order_relaxed);
    if (open && open->mmapID() == id) {
        return;
    }
    _closeUserCacheLocked();
    m_userCache.store(_openStore(id, folder, folder.toStdString()), std::memory_order_release);
}

void ZkCachePrivate::_dataSynchronization(const QString& userFolder)
{
    // Earlier versions kept the user's store in <AppData>/Cache<id>, beside the
    // root folder instead of in it.
    const QString oldFolder = ZkConfig::appDataDirectory() + QStringLiteral("/Cache") + m_userCacheId;
    // Fault mended: deleting the old folder after a failed copy would lose the
    // user's settings, so a failed move keeps it.
    if (QFileInfo(oldFolder).isDir())
        ZkCacheFolderMove::move(oldFolder, userFolder);
}

void ZkCachePrivate::_closeUserCacheLocked()
{
    // Fault mended: the library's close frees the store, and reads take no
    // lock, so a read on another thread still holding it used freed memory.
    // It is unmapped rather than freed, and the library hands the same object
    // out again when this user signs in again.
    if (MMKV* store = m_userCache.exchange(nullptr, std::memory_order_acq_rel)) {
        store->clearMemoryCache();
    }
}

QString ZkCachePrivate::md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
}

void ZkCachePrivate::registerHandler()
{
    MMKV::registerErrorHandler(&ZkCachePrivate::errorHandler);
    MMKV::registerLogHandler(&ZkCachePrivate::logHandler);
}

MMKVRecoverStrategic ZkCachePrivate::errorHandler(const std::string&, MMKVErrorType)
{
    // A damaged store is dropped and goes on empty.
    return OnErrorDiscard;
}

void ZkCachePrivate::logHandler(MMKVLogLevel, const char*, int, const char*, const std::string&)
{
}
