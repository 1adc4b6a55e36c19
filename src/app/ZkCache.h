#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// The typed settings store. A key is a URL from ZkCacheKey; its host picks the
// store: App_Host the installation-wide one, User_Host the signed-in user's.
// Keys of any other host, and user keys while nobody is signed in, read as the
// caller's default and are not written.
//
// The stores keep no type with a value: read a key with the getter of the type
// it was written in (ZkCacheKey says which). Every operation may be called from
// any thread, the opening and closing of the user's store included.
class ZkCache : public QObject
{
    Q_OBJECT

public:
    static ZkCache* instance();

    static const QString KestroScheme;
    static const QString App_Host;
    static const QString User_Host;

    virtual void initWithUserId(long userId) = 0;
    virtual void closeUserCache() = 0;

    virtual void set(bool value, const QString& key) = 0;
    virtual void set(int value, const QString& key) = 0;
    virtual void set(unsigned int value, const QString& key) = 0;
    virtual void set(long value, const QString& key) = 0;
    virtual void set(unsigned long value, const QString& key) = 0;
    virtual void set(float value, const QString& key) = 0;
    virtual void set(double value, const QString& key) = 0;
    virtual void set(const QString& value, const QString& key) = 0;
    virtual void set(const char* value, const QString& key) = 0;
    virtual void set(const std::vector<std::string>& value, const QString& key) = 0;

    virtual QString getString(const QString& key) = 0;
    virtual std::vector<std::string> getVector(const QString& key) = 0;
    virtual bool getBool(const QString& key, bool defaultValue) = 0;
    virtual int getInt32(const QString& key, int defaultValue) = 0;
    virtual unsigned int getUInt32(const QString& key, unsigned int defaultValue) = 0;
    virtual long getInt64(const QString& key, long defaultValue) = 0;
    virtual unsigned long getUInt64(const QString& key, unsigned long defaultValue) = 0;
    virtual float getFloat(const QString& key, float defaultValue) = 0;
    virtual double getDouble(const QString& key, double defaultValue) = 0;

    virtual void remove(const QString& key) = 0;
    virtual void remove(const QStringList& keys) = 0;
    virtual bool containsKey(const QString& key) = 0;

protected:
    ZkCache() = default;
};
