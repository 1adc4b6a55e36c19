#pragma once

#include <QString>
#include <QStringList>

// Loads and unloads the resource packs (.rcc files) that ship beside the
// program and carry the style sheets and images of some windows. Main thread only.
class ZkResourceManager
{
public:
    ZkResourceManager() = delete;

    // Loads the pack once. False for an empty name, a pack already loaded, or
    // a pack that does not load; a pack that did not load may be tried again.
    static bool registerResource(const QString& name);
    // False for a name that is not loaded; otherwise unloads it.
    static bool unregisterResource(const QString& name);
    // Where the pack is looked for: the "bin" folder of the application
    // folder, else the application folder itself.
    static QString _rccFilepath(const QString& name);

private:
    static QStringList rccFilenames;
};
