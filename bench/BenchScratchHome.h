#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// A bench never touches the user's real settings or logs: data and
// configuration go to a folder of its own, removed at its end. Made before
// the application object.
class BenchScratchHome
{
public:
    BenchScratchHome()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
        QStandardPaths::setTestModeEnabled(true);
    }

    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
