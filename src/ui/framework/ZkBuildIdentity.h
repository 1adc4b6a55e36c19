#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// The note every library of the client carries (written by the build): the
// identity of the build it belongs to, "version/build id".
struct ZkBuildIdentityNote
{
    static constexpr std::uint32_t kType = 1;
    std::uint32_t nameSize;
    std::uint32_t descSize;
    std::uint32_t type;
    char name[4];
    char desc[64];
};

// A client upgraded on the disk while it runs must not mix the new build's
// libraries with its own: the libraries it loads late are checked first.
class ZkBuildIdentity
{
public:
    // "version/build id" of the running client, from its own note.
    static QByteArray own();
    // The identity a library file carries, empty when it has none or is not
    // a library of this machine; with `needed`, the libraries it names.
    static QByteArray ofFile(const QString& path, QStringList* needed = nullptr);
    // The first of the client's libraries that loading `fileName` from
    // `folder` would bring in (it, and what it needs and is not loaded yet)
    // and that is not of this build, as "file (identity)"; empty when all are.
    static QString foreignLibrary(const QString& folder, const QString& fileName);
};
