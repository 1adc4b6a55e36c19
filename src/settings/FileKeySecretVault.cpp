/*
 * Encrypts login secrets with AES-256-GCM under a random key kept in a file of its own, and
 * decrypts them again. Both seal and unseal first go through _loadKey, which reads the key file
 * once and then keeps the key in m_key until the vault is destroyed. Only seal may create a
 * missing key. A sealed value is a text made of the prefix and the Base64 of nonce, ciphertext and
 * tag, and it opens only with the same key and the same account. Failures come back as an empty
 * string or false.
 */
#include "settings/FileKeySecretVault.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Marks the format of a sealed value. owns and unseal rely on it, so values already stored stop
// being recognised when it changes.
const char kPrefix[] = "gcm:1:";
const char kKeyFile[] = "login_info.key";
// Binds a sealed value to this use and to its row.
const char kAssociatedLabel[] = "login_info:1:";
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Wipes a buffer that held a secret before it goes back to the heap.
struct Wiped
{
    QByteArray bytes;
    ~Wiped()
    {
        if (!bytes.isEmpty())
            OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    }
};

QByteArray associatedData(const QString& account)
{
    // For account "bob" this gives "login_info:1:bob". The text is not stored in the envelope;
    // both directions must rebuild it byte for byte, or the tag check in unseal fails.
    return QByteArray(kAssociatedLabel) + account.toUtf8();
}

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytesOf(QByteArray& data)
{
    // The non-const data() detaches a shared array first, so OpenSSL writes into this array alone
    // and not into a copy that shares its buffer.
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
    // write may take only part of the data: if 20 of 32 bytes go out, the next round sends 12 from
    // offset 20. An interrupted call is repeated.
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
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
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
    if (!_loadKey(true))
        return QString();
    const Wiped plain{secret.toUtf8()};
    QByteArray nonce(kNonceSize, '\0');
    // GCM breaks down when a nonce is used twice with one key, so each call draws a new one.
    // Sealing the same password twice therefore gives different texts.
    if (RAND_bytes(bytesOf(nonce), kNonceSize) != 1)
        return QString();
    const QByteArray aad = associatedData(account);
    QByteArray cipher(plain.bytes.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The order matters: the nonce length is set before the nonce is given, and the associated
    // data, marked by the null output, goes in before the plaintext. The second update overwrites
    // length, so the final call continues right behind the ciphertext. The tag exists only after
    // that call.
    const bool ok =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(m_key), bytesOf(nonce)) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(aad), aad.size()) == 1 &&
        EVP_EncryptUpdate(context.get(), bytesOf(cipher), &length, bytesOf(plain.bytes),
                          plain.bytes.size()) == 1 &&
        EVP_EncryptFinal_ex(context.get(), bytesOf(cipher) + length, &finalLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytesOf(tag)) == 1;
    if (!ok) {
        UILogImpl("UI", 2, "FileKeySecretVault::%s encryption failed", __func__);
        return QString();
    }
    // An 8-byte password gives 12 + 8 + 16 = 36 bytes, which is 48 Base64 characters, or 54 with
    // the prefix. unseal cuts the parts out by these fixed sizes, so their order must stay.
    return QLatin1String(kPrefix) + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

bool FileKeySecretVault::unseal(const QString& account, const QString& sealed, QString& secret)
{
    if (!owns(sealed))
        return false;
    // sizeof counts the terminating zero, so one is taken off: 7 - 1 = 6 characters are skipped.
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(int(sizeof(kPrefix)) - 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes is the least a nonce and a tag can fill, with an empty ciphertext between them. A
    // shorter envelope would give mid a negative length below, which Qt takes as "up to the end".
    if (!decoded || decoded.decoded.size() < kNonceSize + kTagSize)
        return false;
    // No key is created here, as a new one could not open a value sealed earlier.
    if (!_loadKey(false))
        return false;
    const QByteArray& envelope = decoded.decoded;
    const QByteArray nonce = envelope.left(kNonceSize);
    const QByteArray cipher = envelope.mid(kNonceSize, envelope.size() - kNonceSize - kTagSize);
    QByteArray tag = envelope.right(kTagSize);
    const QByteArray aad = associatedData(account);
    Wiped plain{QByteArray(cipher.size(), '\0')};
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The final call compares the tag and fails for a wrong key, another account or changed bytes.
    // Until it succeeds the decrypted bytes are unverified, so secret is assigned only afterwards
    // and keeps its old content on failure.
    const bool ok =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(m_key), bytesOf(nonce)) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(aad), aad.size()) == 1 &&
        EVP_DecryptUpdate(context.get(), bytesOf(plain.bytes), &length, bytesOf(cipher), cipher.size()) ==
            1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytesOf(tag)) == 1 &&
        EVP_DecryptFinal_ex(context.get(), bytesOf(plain.bytes) + length, &finalLength) == 1;
    if (!ok)
        return false;
    secret = QString::fromUtf8(plain.bytes);
    return true;
}

void FileKeySecretVault::forget(const QString& account)
{
    // Nothing is kept outside the row.
    Q_UNUSED(account)
}

bool FileKeySecretVault::_loadKey(bool create)
{
    if (!m_key.isEmpty())
        return true;
    bool missing = false;
    if (_readKey(missing))
        return true;
    // Only a file that does not exist leads to a new key; one that cannot be used ends here.
    if (!missing || !create)
        return false;
    // Another process may win the race to create it; then its key is the one.
    return _createKey() || _readKey(missing);
}

// A key file of the wrong size, owner or type is reported and left where it
// is: it is the only way to open what was sealed with it, and replacing it
// would make those passwords unreadable for good. Until it is repaired or
// removed, no new password is remembered.
bool FileKeySecretVault::_readKey(bool& missing)
{
    missing = false;
    const QByteArray path = QFile::encodeName(m_keyPath);
    // With O_NOFOLLOW a symbolic link at this path fails to open. That error is not ENOENT, so the
    // link counts as unusable and not as missing.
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
    // Checked on the open descriptor, not on the path, so the file examined is the very one read
    // below.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
              info.st_size == kKeySize;
    if (!ok) {
        UILogImpl("UI", 2, "FileKeySecretVault::%s damaged key file %s, left as it is", __func__,
                  path.constData());
        ::close(fd);
        return false;
    }
    // Mode 0644 has 044 left under this mask and is cut to 0600. If that fails it is only logged,
    // and the key is still used.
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
    // The file can shrink after the size check; a partial key is wiped and never reaches m_key.
    if (done != kKeySize) {
        OPENSSL_cleanse(key.data(), size_t(key.size()));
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
    if (RAND_bytes(bytesOf(key.bytes), kKeySize) != 1) {
        UILogImpl("UI", 2, "FileKeySecretVault::%s no random bytes", __func__);
        return false;
    }
    // The temporary name lies in the key's own folder because a hard link cannot cross file
    // systems. mkostemp replaces the X characters in place, so link and unlink below use the real
    // name.
    QByteArray temporary = QFile::encodeName(m_keyPath) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        logError(__func__, m_keyPath, "cannot create temporary key file");
        return false;
    }
    // The content is flushed before the file gets its final name, so that name does not lead to a
    // key still waiting to be written.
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
    // The assignment shares key's buffer. Detaching gives m_key its own copy, so the wipe at the
    // end of the function clears the original buffer.
    m_key = key.bytes;
    m_key.detach();
    return true;
}
