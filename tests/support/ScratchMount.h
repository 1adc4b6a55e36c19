#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ZkTest {
// A small tmpfs mounted on `folder` for one test, to give the client a full
// or a read-only disk for real; taken away when it goes. Root ignores file
// modes, not a read-only mount, so this is what tests run as root (CI) use.
// mounted() is false where mounting is not allowed (not root, no capability).
//
// The mounts live in a mount namespace of the test's own (the programs it
// starts share it): a test that crashes leaves no mount behind on the machine.
class ScratchMount
{
public:
    ScratchMount(const QString& folder, int sizeKiB, bool readOnly) : m_folder(QFile::encodeName(folder))
    {
        static const bool privateMounts = ::unshare(CLONE_NEWNS) == 0
                                          && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        QDir().mkpath(folder);
        if (!privateMounts)
            return;
        const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0700";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", readOnly ? MS_RDONLY : 0,
                            options.constData()) == 0;
    }
    ~ScratchMount()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_mounted; }

    // Fills the disk but for `leaveKiB`; false when it could not.
    bool fill(int leaveKiB) const
    {
        QFile filler(QFile::decodeName(m_folder) + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray page(4096, '\0');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
        filler.close();
        // Give back what is to be left free.
        const qint64 size = QFileInfo(filler).size() - qint64(leaveKiB) * 1024;
        return size >= 0 && filler.resize(size);
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
} // namespace ZkTest
