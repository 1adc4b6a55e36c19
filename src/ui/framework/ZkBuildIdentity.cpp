#include "ui/framework/ZkBuildIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

// This library's own copy (each library binds its own).
extern "C" __attribute__((visibility("hidden"))) const ZkBuildIdentityNote zkBuildIdentityNote;

namespace {
const char kNoteSection[] = ".note.zk.build";
const char kNoteName[] = "Zk";
// Only the client's own libraries carry the note; the system's are not checked.
const char kClientLibraryPrefix[] = "libzk_";
constexpr int kNativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
// Far more than the client's libraries and what they need.
constexpr int kMaxLibraries = 256;

QByteArray descOf(const char* desc, std::size_t size)
{
    return QByteArray(desc, static_cast<int>(::strnlen(desc, size)));
}

// Reads one ELF file of this machine's class through its section headers,
// every offset checked against the file's size.
class ElfView
{
public:
    ElfView(const uchar* data, qint64 size)
        : m_data(data)
        , m_size(static_cast<quint64>(size))
    {
        if (m_size < sizeof(ElfW(Ehdr)))
            return;
        std::memcpy(&m_header, m_data, sizeof m_header);
        m_valid = std::memcmp(m_header.e_ident, ELFMAG, SELFMAG) == 0 && m_header.e_ident[EI_CLASS] == kNativeClass
            && m_header.e_shentsize == sizeof(ElfW(Shdr)) && m_header.e_shnum > 0
            && _fits(m_header.e_shoff, quint64(m_header.e_shnum) * sizeof(ElfW(Shdr)))
            && m_header.e_shstrndx < m_header.e_shnum;
    }

    bool isValid() const { return m_valid; }
    int sectionCount() const { return m_valid ? m_header.e_shnum : 0; }

    ElfW(Shdr) section(int index) const
    {
        ElfW(Shdr) header;
        std::memcpy(&header, m_data + m_header.e_shoff + quint64(index) * sizeof header, sizeof header);
        return header;
    }

    // The section's bytes, null when they lie outside the file.
    const uchar* bytes(const ElfW(Shdr) & header) const
    {
        if (header.sh_type == SHT_NOBITS || !_fits(header.sh_offset, header.sh_size))
            return nullptr;
        return m_data + header.sh_offset;
    }

    // The NUL-ended text at `offset` of the string section `index`.
    QByteArray string(int index, quint64 offset) const
    {
        if (index <= 0 || index >= sectionCount())
            return QByteArray();
        const ElfW(Shdr) strings = section(index);
        const uchar* base = bytes(strings);
        if (!base || offset >= strings.sh_size)
            return QByteArray();
        const char* text = reinterpret_cast<const char*>(base + offset);
        return QByteArray(text, static_cast<int>(::strnlen(text, strings.sh_size - offset)));
    }

    QByteArray sectionName(const ElfW(Shdr) & header) const { return string(m_header.e_shstrndx, header.sh_name); }

private:
    bool _fits(quint64 offset, quint64 length) const { return offset <= m_size && length <= m_size - offset; }

    const uchar* m_data;
    quint64 m_size;
    ElfW(Ehdr) m_header{};
    bool m_valid = false;
};

QByteArray noteIdentity(const ElfView& elf, const ElfW(Shdr) & section)
{
    const uchar* bytes = elf.bytes(section);
    if (!bytes || section.sh_size < sizeof(ZkBuildIdentityNote))
        return QByteArray();
    ZkBuildIdentityNote note;
    std::memcpy(&note, bytes, sizeof note);
    if (note.type != ZkBuildIdentityNote::kType || note.nameSize != sizeof note.name
        || note.descSize != sizeof note.desc || std::memcmp(note.name, kNoteName, sizeof kNoteName) != 0)
        return QByteArray();
    return descOf(note.desc, sizeof note.desc);
}

QStringList neededLibraries(const ElfView& elf, const ElfW(Shdr) & section)
{
    QStringList needed;
    const uchar* bytes = elf.bytes(section);
    if (!bytes)
        return needed;
    const quint64 count = section.sh_size / sizeof(ElfW(Dyn));
    for (quint64 i = 0; i < count; ++i) {
        ElfW(Dyn) entry;
        std::memcpy(&entry, bytes + i * sizeof entry, sizeof entry);
        if (entry.d_tag == DT_NULL)
            break;
        if (entry.d_tag == DT_NEEDED)
            needed << QFile::decodeName(elf.string(static_cast<int>(section.sh_link), entry.d_un.d_val));
    }
    return needed;
}

// A library the process has loaded already, by path or by its own name: the
// dynamic loader takes that one again instead of reading the file.
bool isLoaded(const QString& nameOrPath)
{
    void* handle = ::dlopen(QFile::encodeName(nameOrPath).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}
} // namespace

QByteArray ZkBuildIdentity::own()
{
    return descOf(zkBuildIdentityNote.desc, sizeof zkBuildIdentityNote.desc);
}

QByteArray ZkBuildIdentity::ofFile(const QString& path, QStringList* needed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return QByteArray();
    const uchar* data = file.map(0, file.size());
    if (!data)
        return QByteArray();
    const ElfView elf(data, file.size());
    QByteArray identity;
    for (int i = 0; i < elf.sectionCount(); ++i) {
        const ElfW(Shdr) section = elf.section(i);
        if (section.sh_type == SHT_NOTE && elf.sectionName(section) == kNoteSection)
            identity = noteIdentity(elf, section);
        else if (section.sh_type == SHT_DYNAMIC && needed)
            *needed = neededLibraries(elf, section);
    }
    return identity;
}

QString ZkBuildIdentity::foreignLibrary(const QString& folder, const QString& fileName)
{
    const QByteArray expected = own();
    QStringList pending{fileName};
    QSet<QString> seen;
    while (!pending.isEmpty() && seen.size() < kMaxLibraries) {
        const QString name = pending.takeFirst();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        const QString path = QDir(folder).filePath(name);
        // The first by its path, what it needs by name, as the loader looks them up.
        if (isLoaded(name == fileName ? path : name))
            continue;
        // Taken away by an upgrade or a downgrade: no more this build's than another's.
        if (!QFileInfo::exists(path))
            return QStringLiteral("%1 (missing)").arg(name);
        QStringList needed;
        const QByteArray identity = ofFile(path, &needed);
        if (identity != expected)
            return QStringLiteral("%1 (%2)").arg(name, identity.isEmpty() ? QStringLiteral("none")
                                                                         : QString::fromLatin1(identity));
        for (const QString& next : qAsConst(needed)) {
            if (next.startsWith(QLatin1String(kClientLibraryPrefix)))
                pending << next;
        }
    }
    return QString();
}
