/*
 * Keeps two volumes in memory and in a small text file, so they outlast the process. The first
 * read or change loads the file once, and each change writes both lines back. Public calls hold
 * the mutex throughout, and the load and save helpers rely on that and do not lock. If the file
 * cannot be read or written, the volumes in memory still work.
 */
#include "StandInMixer.h"

#include "StandInScenarioFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#include <cstdlib>

namespace {
// Indexed by Channel, so the order must match the enum; the words are also the keys in the file.
const char* const kNames[] = {"speaker", "microphone"};
} // namespace

StandInMixer::StandInMixer() = default;

std::string StandInMixer::filePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder = config ? config : "";
    // A relative XDG_CONFIG_HOME is ignored as if unset, so the file's place never depends on the
    // working directory.
    if (folder.empty() || folder.front() != '/') {
        const char* home = std::getenv("HOME");
        if (!home || *home != '/')
            return std::string();
        folder = std::string(home) + "/.config";
    }
    return folder + "/mivolane-standin/mixer";
}

int StandInMixer::volume(Channel channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    _load();
    return m_volumes[channel];
}

int StandInMixer::setVolume(Channel channel, int volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    _load();
    m_volumes[channel] = qBound(0, volume, 100);
    _save();
    return m_volumes[channel];
}

void StandInMixer::_load()
{
    if (m_loaded)
        return;
    // Set before reading, so a missing file is not tried again and the defaults stay.
    m_loaded = true;
    const QString path = QString::fromStdString(filePath());
    // Only a regular file is read, without blocking: a FIFO or a device in
    // the file's place would otherwise hold the caller in open() for good.
    QByteArray bytes;
    QString error;
    if (path.isEmpty() || !StandInScenarioFile::readBytes(path, bytes, error))
        return;
    // Lines "speaker 70" and "microphone 55"; anything else is left out.
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> words = line.left(64).simplified().split(' ');
        if (words.size() != 2)
            continue;
        bool number = false;
        const int value = words.at(1).toInt(&number);
        for (int channel = Speaker; channel <= Microphone; ++channel) {
            if (number && words.at(0) == kNames[channel])
                m_volumes[channel] = qBound(0, value, 100);
        }
    }
}

void StandInMixer::_save() const
{
    const QString path = QString::fromStdString(filePath());
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (int channel = Speaker; channel <= Microphone; ++channel)
        file.write(QByteArray(kNames[channel]) + ' ' + QByteArray::number(m_volumes[channel]) + '\n');
    // QSaveFile replaces the old file only here; a failed write leaves the previous volumes in
    // place.
    file.commit();
}
