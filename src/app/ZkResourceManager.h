#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Loads and unloads the resource packs (.rcc files) that ship beside the
// program and carry the style sheets and images of some windows. Main thread only.
class ZkResourceManager
{
public:
    ZkResourceManager() = delete;

    // Loads the pack once. False for an empty name, a pack already loaded, or
    // a pack that does not load; a pack that did not load may be tried again.
    // A pack of another build than this client's, or of none, is not loaded:
    // the refusal action hears of it.
    static bool registerResource(const QString& name);
    // What a pack of another build brings about (the client's restart
    // notice); it hears "file (identity)".
    static void setRefusalAction(std::function<void(const QString& foreign)> refuse);
    // "file (identity)" when the pack at `path` is not of this build; empty
    // when it is, or when it is no pack at all.
    static QString foreignPack(const QString& path);
    // False for a name that is not loaded; otherwise unloads it.
    static bool unregisterResource(const QString& name);
    // Where the pack is looked for: the "bin" folder of the application
    // folder, else the application folder itself.
    static QString _rccFilepath(const QString& name);

private:
    static QStringList rccFilenames;
};
