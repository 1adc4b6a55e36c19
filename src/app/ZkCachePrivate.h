#pragma once

#include "app/ZkCache.h"

#include <MMKV.h>
#include <QMutex>
#include <atomic>

// The settings cache on two encrypted MMKV stores: the app store in
// <AppData>/Cache/, open for the whole run, and the signed-in user's store in
// <AppData>/Cache/<id>/.
//
// Threads: the SDK's callback thread opens and closes the user store while the
// main thread reads it. Reads and writes take no lock of their own (settings
// are read on hot paths): the user store is published through an atomic
// pointer, and a closed store is unmapped but never freed, so a use that
// raced with the closing still finds a valid object. Opening and closing are
// serialised by m_userCacheSwitch. Each store serialises its own operations
// inside the library.
class ZkCachePrivate : public ZkCache
{
    Q_OBJECT

public:
    ZkCachePrivate();
    ~ZkCachePrivate() override;

    void initWithUserId(long userId) override;
    void closeUserCache() override;

    void set(bool value, const QString& key) override;
    void set(int value, const QString& key) override;
    void set(unsigned int value, const QString& key) override;
    void set(long value, const QString& key) override;
    void set(unsigned long value, const QString& key) override;
    void set(float value, const QString& key) override;
    void set(double value, const QString& key) override;
    void set(const QString& value, const QString& key) override;
    void set(const char* value, const QString& key) override;
    void set(const std::vector<std::string>& value, const QString& key) override;

    QString getString(const QString& key) override;
    std::vector<std::string> getVector(const QString& key) override;
    bool getBool(const QString& key, bool defaultValue) override;
    int getInt32(const QString& key, int defaultValue) override;
    unsigned int getUInt32(const QString& key, unsigned int defaultValue) override;
    long getInt64(const QString& key, long defaultValue) override;
    unsigned long getUInt64(const QString& key, unsigned long defaultValue) override;
    float getFloat(const QString& key, float defaultValue) override;
    double getDouble(const QString& key, double defaultValue) override;

    void remove(const QString& key) override;
    void remove(const QStringList& keys) override;
    bool containsKey(const QString& key) override;

private:
    // Runs use(store) on the store that key selects; without a store the
    // result is fallback.
    template <typename Result, typename Use> Result assignCache(const QString& key, Result fallback, Use use);
    template <typename Use> void assignCache(const QString& key, Use use);
    // A write whose failure the user is told of.
    template <typename Use> void assignWrite(const QString& key, Use use);
    // Opens a store (root empty: the library's root folder) and registers
    // the handlers; null when its files cannot have their room on disk.
    MMKV* _openStore(const std::string& id, const QString& folder, const std::string& root);

    static QString appCacheDir();
    void appCacheFile();
    QString userCacheDir(long userId);
    void userCacheFile(long userId);
    void _dataSynchronization(const QString& userFolder);
    void _closeUserCacheLocked();

    static QString md5(const QString& text);
    static void registerHandler();
    static MMKVRecoverStrategic errorHandler(const std::string& mmapID, MMKVErrorType errorType);
    static void logHandler(MMKVLogLevel level, const char* file, int line, const char* function,
                           const std::string& message);

    QString m_appCacheId;
    QString m_userCacheId;
    MMKV* m_appCache = nullptr;
    std::atomic<MMKV*> m_userCache{nullptr};
    QMutex m_userCacheSwitch;
};
