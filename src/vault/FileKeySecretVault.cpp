#include "vault/FileKeySecretVault.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrefix[] = "gcm:1:";
const char kKeyFile[] = "login_info.key";
// Binds a sealed value to this use and to its row.
const char kAssociatedLabel[] = "login_info:1:";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// The cipher's calls, looked up in OpenSSL's library when a password is first
// sealed or opened: most starts never need them, and the library is large.
// The headers name the library's version, so the calls are the ones compiled for.
struct CipherCalls
{
    decltype(&EVP_CIPHER_CTX_new) newContext = nullptr;
    decltype(&EVP_CIPHER_CTX_free) freeContext = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) control = nullptr;
    decltype(&EVP_aes_256_gcm) aes256Gcm = nullptr;
    decltype(&EVP_EncryptInit_ex) encryptInit = nullptr;
    decltype(&EVP_EncryptUpdate) encryptUpdate = nullptr;
    decltype(&EVP_EncryptFinal_ex) encryptFinal = nullptr;
    decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
    decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
    decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;

    bool load()
    {
        QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        if (!library.load()) {
            UILogImpl("UI", 2, "FileKeySecretVault cannot load OpenSSL: %s",
                      library.errorString().toUtf8().constData());
            return false;
        }
        resolve(library, "EVP_CIPHER_CTX_new", newContext);
        resolve(library, "EVP_CIPHER_CTX_free", freeContext);
        resolve(library, "EVP_CIPHER_CTX_ctrl", control);
        resolve(library, "EVP_aes_256_gcm", aes256Gcm);
        resolve(library, "EVP_EncryptInit_ex", encryptInit);
        resolve(library, "EVP_EncryptUpdate", encryptUpdate);
        resolve(library, "EVP_EncryptFinal_ex", encryptFinal);
        resolve(library, "EVP_DecryptInit_ex", decryptInit);
        resolve(library, "EVP_DecryptUpdate", decryptUpdate);
        resolve(library, "EVP_DecryptFinal_ex", decryptFinal);
        resolve(library, "RAND_bytes", randomBytes);
        const bool complete = newContext && freeContext && control && aes256Gcm && encryptInit && encryptUpdate &&
                              encryptFinal && decryptInit && decryptUpdate && decryptFinal && randomBytes;
        if (!complete)
            UILogImpl("UI", 2, "FileKeySecretVault: OpenSSL lacks a call the vault needs");
        return complete;
    }

    template<typename Call>
    static void resolve(QLibrary& library, const char* name, Call& call)
    {
        call = reinterpret_cast<Call>(library.resolve(name));
    }
};

// Null when OpenSSL cannot be had: nothing is sealed or opened then.
const CipherCalls* cipherCalls()
{
    static const std::unique_ptr<CipherCalls> calls = [] {
        auto loaded = std::make_unique<CipherCalls>();
        return loaded->load() ? std::move(loaded) : nullptr;
    }();
    return calls.get();
}

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { cipherCalls()->freeContext(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), size_t(bytes.size()));
}

// Wipes a buffer that held a secret before it goes back to the heap.
struct Wiped
{
    QByteArray bytes;
    ~Wiped() { wipe(bytes); }
};

QByteArray associatedData(const QString& account)
{
    return QByteArray(kAssociatedLabel) + account.toUtf8();
}

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytesOf(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

void logError(const char* function, const QString& path, const char* what)
{
    UILogImpl("UI", 2, "FileKeySecretVault::%s %s %s: %s", function, what, path.toUtf8().constData(),
              std::strerror(errno));
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

FileKeySecretVault::FileKeySecretVault(const QString& keyPath) : m_keyPath(keyPath) {}

FileKeySecretVault::~FileKeySecretVault()
{
    wipe(m_key);
}

QString FileKeySecretVault::defaultKeyPath()
{
    return QDir::cleanPath(ZkConfig::appDataDirectory()) + QLatin1Char('/') + QLatin1String(kKeyFile);
}

bool FileKeySecretVault::owns(const QString& sealed) const
{
    return sealed.startsWith(QLatin1String(kPrefix));
}

QString FileKeySecretVault::seal(const QString& account, const QString& secret)
{
    const CipherCalls* crypto = cipherCalls();
    if (!crypto || !_loadKey(true))
        return QString();
    const Wiped plain{secret.toUtf8()};
    QByteArray nonce(kNonceSize, '\0');
    if (crypto->randomBytes(bytesOf(nonce), kNonceSize) != 1)
        return QString();
    const QByteArray aad = associatedData(account);
    QByteArray cipher(plain.bytes.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherContext context(crypto->newContext());
    int length = 0;
    int finalLength = 0;
    const bool ok =
        context && crypto->encryptInit(context.get(), crypto->aes256Gcm(), nullptr, nullptr, nullptr) == 1 &&
        crypto->control(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        crypto->encryptInit(context.get(), nullptr, nullptr, bytesOf(m_key), bytesOf(nonce)) == 1 &&
        crypto->encryptUpdate(context.get(), nullptr, &length, bytesOf(aad), aad.size()) == 1 &&
        crypto->encryptUpdate(context.get(), bytesOf(cipher), &length, bytesOf(plain.bytes),
                              plain.bytes.size()) == 1 &&
        crypto->encryptFinal(context.get(), bytesOf(cipher) + length, &finalLength) == 1 &&
        crypto->control(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytesOf(tag)) == 1;
    if (!ok) {
        UILogImpl("UI", 2, "FileKeySecretVault::%s encryption failed", __func__);
        return QString();
    }
    return QLatin1String(kPrefix) + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

bool FileKeySecretVault::unseal(const QString& account, const QString& sealed, QString& secret)
{
    if (!owns(sealed))
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(int(sizeof(kPrefix)) - 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        return false;
    const CipherCalls* crypto = cipherCalls();
    if (!crypto)
        return false;
    if (!_loadKey(false)) {
        ++m_refused;
        return false;
    }
    const QByteArray& envelope = decoded.decoded;
    const QByteArray nonce = envelope.left(kNonceSize);
    const QByteArray cipher = envelope.mid(kNonceSize, envelope.size() - kNonceSize - kTagSize);
    QByteArray tag = envelope.right(kTagSize);
    const QByteArray aad = associatedData(account);
    Wiped plain{QByteArray(cipher.size(), '\0')};
    CipherContext context(crypto->newContext());
    int length = 0;
    int finalLength = 0;
    const bool ok =
        context && crypto->decryptInit(context.get(), crypto->aes256Gcm(), nullptr, nullptr, nullptr) == 1 &&
        crypto->control(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        crypto->decryptInit(context.get(), nullptr, nullptr, bytesOf(m_key), bytesOf(nonce)) == 1 &&
        crypto->decryptUpdate(context.get(), nullptr, &length, bytesOf(aad), aad.size()) == 1 &&
        crypto->decryptUpdate(context.get(), bytesOf(plain.bytes), &length, bytesOf(cipher), cipher.size()) ==
            1 &&
        crypto->control(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytesOf(tag)) == 1 &&
        crypto->decryptFinal(context.get(), bytesOf(plain.bytes) + length, &finalLength) == 1;
    if (!ok) {
        ++m_refused;
        return false;
    }
    ++m_opened;
    secret = QString::fromUtf8(plain.bytes);
    return true;
}

void FileKeySecretVault::forget(const QString& account)
{
    // Nothing is kept outside the row.
    Q_UNUSED(account)
}

bool FileKeySecretVault::lostKey() const
{
    // A key that opens nothing it is asked to open is not this installation's
    // key any more (overwritten by a crash or a bad disk). One value that does
    // not open beside others that do is a damaged value, not a lost key.
    return m_keyDamaged || (m_refused > 0 && m_opened == 0 && !m_key.isEmpty());
}

void FileKeySecretVault::setAsideLostKey()
{
    if (lostKey())
        _setAsideKey();
}

bool FileKeySecretVault::_loadKey(bool create)
{
    if (!m_key.isEmpty())
        return true;
    bool missing = false;
    if (_readKey(missing))
        return true;
    if (m_keyDamaged && create)
        missing = _setAsideKey();
    if (!missing || !create)
        return false;
    // Another process may win the race to create it; then its key is the one.
    return _createKey() || _readKey(missing);
}

// A key that is lost is renamed, never deleted: what was sealed with it does
// not open any more, but the file is kept beside for whoever looks into it.
bool FileKeySecretVault::_setAsideKey()
{
    const QByteArray path = QFile::encodeName(m_keyPath);
    const QByteArray stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray aside = path + ".damaged-" + stamp;
        if (attempt > 0)
            aside += '-' + QByteArray::number(attempt);
        // A link fails rather than replaces a name already taken.
        if (::link(path.constData(), aside.constData()) == 0) {
            ::unlink(path.constData());
            UILogImpl("UI", 2, "FileKeySecretVault::%s key file set aside as %s", __func__, aside.constData());
            wipe(m_key);
            m_key.clear();
            m_keyDamaged = false;
            m_opened = 0;
            m_refused = 0;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    logError(__func__, m_keyPath, "cannot set aside key file");
    return false;
}

// A key file of the wrong size, owner or type is reported and left where it
// is until a password is remembered again, which sets it aside.
bool FileKeySecretVault::_readKey(bool& missing)
{
    missing = false;
    m_keyDamaged = false;
    const QByteArray path = QFile::encodeName(m_keyPath);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        missing = errno == ENOENT;
        if (!missing)
            logError(__func__, m_keyPath, "cannot open key file");
        return false;
    }
    struct stat info
    {
    };
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
              info.st_size == kKeySize;
    if (!ok) {
        UILogImpl("UI", 2, "FileKeySecretVault::%s damaged key file %s", __func__, path.constData());
        m_keyDamaged = true;
        ::close(fd);
        return false;
    }
    if ((info.st_mode & 077) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        logError(__func__, m_keyPath, "cannot restrict key file");
    QByteArray key(kKeySize, '\0');
    qsizetype done = 0;
    while (done < kKeySize) {
        const ssize_t n = ::read(fd, key.data() + done, size_t(kKeySize - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
    if (done != kKeySize) {
        wipe(key);
        logError(__func__, m_keyPath, "cannot read key file");
        return false;
    }
    m_key = key;
    return true;
}

// The key is written to a private temporary file and then linked to its name,
// which fails rather than replaces when the name exists: nobody ever sees a
// half-written key, and a key made by another process is never overwritten.
bool FileKeySecretVault::_createKey()
{
    const QString folder = QFileInfo(m_keyPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        logError(__func__, folder, "cannot create folder");
        return false;
    }
    Wiped key{QByteArray(kKeySize, '\0')};
    const CipherCalls* crypto = cipherCalls();
    if (!crypto || crypto->randomBytes(bytesOf(key.bytes), kKeySize) != 1) {
        UILogImpl("UI", 2, "FileKeySecretVault::%s no random bytes", __func__);
        return false;
    }
    QByteArray temporary = QFile::encodeName(m_keyPath) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        logError(__func__, m_keyPath, "cannot create temporary key file");
        return false;
    }
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, key.bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    bool linked = false;
    if (written && closed) {
        linked = ::link(temporary.constData(), QFile::encodeName(m_keyPath).constData()) == 0;
        if (!linked && errno != EEXIST)
            logError(__func__, m_keyPath, "cannot create key file");
    } else {
        logError(__func__, m_keyPath, "cannot write temporary key file");
    }
    ::unlink(temporary.constData());
    if (!linked)
        return false;
    m_key = key.bytes;
    m_key.detach();
    return true;
}
