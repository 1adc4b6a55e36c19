#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

// What the client could not write, and why, for the user: a setting that is
// not saved or a file that is not written (a full disk, a read-only one, a
// folder without the right). Each kind is told once per run: the shell
// shows sigWriteFailed in the window the user has in front of them.
class ZkWriteFailure : public QObject
{
    Q_OBJECT

public:
    enum What {
        Settings = 0x1,
        Files = 0x2,
    };

    static ZkWriteFailure* instance();

    // Any thread. `path` is what was not written (a file, or the folder it
    // belongs in); `error` its errno, or 0 when the writer does not know it:
    // the disk under `path` is asked then.
    void report(What what, const QString& path, int error = 0);

    // One line for the user: what errno `error` means for a write.
    static QString reasonText(int error);
    // Why nothing can be written under `path` as far as its disk tells:
    // EROFS, ENOSPC, the errno of a refused access, else 0.
    static int errorOfDisk(const QString& path);

    // The notices of failures reported while nothing listened (start-up,
    // before the first window): the listener shows them once it is there.
    QStringList takeUntold();

signals:
    // The text to show. Emitted on the reporting thread, which may be inside
    // a write of the settings cache: connect it queued.
    void sigWriteFailed(const QString& notice);

private:
    ZkWriteFailure() = default;
    void _tell(const QString& notice);

    std::atomic<int> m_told{0};
    QMutex m_untoldLock;
    QStringList m_untold;
};
