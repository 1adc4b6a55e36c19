/*
 * Holds an ordered list of paths and works out which one follows or precedes the current one. The
 * current file is kept as a path, not a position, so its index is looked up when needed and a path
 * listed twice counts as its first entry. Changes of the current file go through setMedia(), which
 * emits mediaChange before mediaListChange; clear() is the exception and emits only the latter.
 */
#include "share/ShareMediaPack.h"

#include <QUrl>

#include <cstdlib>

namespace {
// Qt's qrand(): the thread's rand_r generator, its seed 1 until someone seeds
// it; the play list never does.
int drawRandom()
{
    static thread_local unsigned int seed = 1;
    return ::rand_r(&seed);
}
} // namespace

ShareMediaPack::ShareMediaPack() = default;

ShareMediaPack::~ShareMediaPack() = default;

int ShareMediaPack::index(const QString& path) const
{
    return m_files.indexOf(path);
}

int ShareMediaPack::index() const
{
    return m_current.isEmpty() ? -1 : m_files.indexOf(m_current);
}

QString ShareMediaPack::at(int position) const
{
    return m_files.at(position);
}

int ShareMediaPack::mediaCount() const
{
    return m_files.size();
}

QString ShareMediaPack::getNext() const
{
    const int idx = index();
    const int n = m_files.size();
    switch (m_mode) {
    case QMediaPlaylist::CurrentItemInLoop:
        return m_current;
    case QMediaPlaylist::Random:
        // Each call draws afresh, also when _emitListChange() merely asks whether a next file
        // exists, so two calls in a row may name different files.
        return n == 0 ? QString() : m_files.at(drawRandom() % n);
    case QMediaPlaylist::Loop:
        // With no current file idx is -1 and this gives the first entry; with three files, index 2
        // wraps round to 0.
        return n == 0 ? QString() : m_files.at((idx + 1) % n);
    default:
        return (idx < 0 || idx == n - 1) ? QString() : m_files.at(idx + 1);
    }
}

QString ShareMediaPack::getPrevious() const
{
    const int idx = index();
    const int n = m_files.size();
    switch (m_mode) {
    case QMediaPlaylist::CurrentItemInLoop:
        return m_current;
    case QMediaPlaylist::Random:
        return idx < 0 ? QString() : m_files.at(drawRandom() % n);
    case QMediaPlaylist::Loop:
        return idx < 0 ? QString() : m_files.at(idx == 0 ? n - 1 : idx - 1);
    default:
        return idx < 1 ? QString() : m_files.at(idx - 1);
    }
}

void ShareMediaPack::setPlayMode(QMediaPlaylist::PlaybackMode mode)
{
    m_mode = mode;
    _emitListChange();
}

void ShareMediaPack::setMedia(const QString& path)
{
    m_current = path;
    emit mediaChange(m_current);
    _emitListChange();
}

void ShareMediaPack::replaceMedia(const QString& path)
{
    setMedia(path);
}

void ShareMediaPack::addMedias(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const int start = m_files.size();
    for (int k = 0; k < paths.size(); ++k) {
        m_files.append(paths.at(k));
        emit mediaAdded(start + k, displayName(paths.at(k)));
    }
    if (m_current.isEmpty())
        setMedia(m_files.at(start));
    _emitListChange();
}

void ShareMediaPack::deleteMedia(int position)
{
    // A negative position removes the first entry.
    const int i = qMax(position, 0);
    if (i >= m_files.size())
        return;
    if (m_files.size() == 1) {
        m_files.removeAt(i);
        setMedia(QString(""));
        return;
    }
    // Must be read before the removal, after which the current path may no longer be found.
    const int idx = index();
    m_files.removeAt(i);
    if (i != idx) {
        _emitListChange();
        return;
    }
    const int n = m_files.size();
    QString chosen("");
    switch (m_mode) {
    case QMediaPlaylist::Random:
        chosen = m_files.at(drawRandom() % n);
        break;
    case QMediaPlaylist::CurrentItemInLoop:
        break;
    case QMediaPlaylist::Loop:
        // n is the count after the removal. Deleting index 2 of three gives 2 % 2 = 0, the first
        // file; deleting index 1 gives 1, the file that came after it.
        chosen = m_files.at(idx % n);
        break;
    default:
        if (idx < n)
            chosen = m_files.at(idx);
        break;
    }
    setMedia(chosen);
}

void ShareMediaPack::clear()
{
    m_current = QString();
    m_files.clear();
    emit mediaListChange(false, false);
}

void ShareMediaPack::next()
{
    const QString file = getNext();
    if (!file.isEmpty())
        setMedia(file);
}

void ShareMediaPack::previous()
{
    const QString file = getPrevious();
    if (!file.isEmpty())
        setMedia(file);
}

QString ShareMediaPack::displayName(const QString& path)
{
    return QUrl(path, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
}

void ShareMediaPack::_emitListChange()
{
    const bool hasNext = !getNext().isEmpty();
    const bool hasPrevious = !getPrevious().isEmpty();
    emit mediaListChange(hasNext, hasPrevious);
}
