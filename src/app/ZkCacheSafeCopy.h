#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

class MMKV;

// The last good copy of one settings store, one file beside the store's own.
// The store library rewrites a store in place whenever its file runs out of
// room; a process killed during that rewrite leaves a store that fails its
// check, and what the library recovers of it may be little or nothing. The
// copy is taken after a verified open and before every write that may
// rewrite the store, so that restoring it loses at most the write in flight.
//
// Not thread-safe: the caller keeps writes to the store out while it saves.
class ZkCacheSafeCopy
{
public:
    // The store `id` with its files in `folder`; `root` is the folder as the
    // store was opened with it, empty for the library's default folder.
    ZkCacheSafeCopy(MMKV* store, const QString& folder, const std::string& id, const std::string& root);

    MMKV* store() const { return m_store; }
    // Writes the copy anew from the store's files, replacing the last one
    // only once the new one is whole.
    bool save();
    // A write reached the store since the copy was taken: the copy is
    // behind until the next save.
    void noteWrite() { m_behind = true; }
    bool isBehind() const { return m_behind; }
    // Puts the copy back into the open store. False when there is no whole copy.
    bool restore();

    // Whether writing about `incomingBytes` more may make the library
    // rewrite the whole store.
    static bool mayRewrite(MMKV* store, size_t incomingBytes);

private:
    QString _storePath() const;
    // The store's file and its check file as the copy holds them; false
    // when the copy is missing or not whole.
    bool _readCopy(QByteArray* data, QByteArray* check) const;

    MMKV* m_store;
    QString m_folder;
    std::string m_id;
    std::string m_root;
    QString m_copyPath;
    bool m_behind = false;
};
