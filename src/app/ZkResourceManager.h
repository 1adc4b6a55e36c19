#pragma once

#include <QString>
#include <QStringList>

// Loads and unloads the resource packs (.rcc files) that ship beside the
// program and carry the style sheets and images of some windows. Main thread only.
class ZkResourceManager
{
public:
    ZkResourceManager() = delete;

    // False for an empty name or one asked for before; otherwise lists the name
    // and loads the pack. A pack that did not load stays listed.
    static bool registerResource(const QString& name);
    // False for a name that is not listed; otherwise unlists and unloads it.
    static bool unregisterResource(const QString& name);
    // Where the pack is looked for: the "bin" folder of the application
    // folder, else the application folder itself.
    static QString _rccFilepath(const QString& name);

private:
    static QStringList rccFilenames;
};
