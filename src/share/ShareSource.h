#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVector>

// One thing the user may share. Kinds: 1 a whole screen, 2 a region of a
// screen, 3 the whiteboard, 4 audio and video files, 5 an application window,
// 6 another video source; 0 names nothing.
struct ShareSource
{
    enum Type {
        None = 0,
        Monitor = 1,
        Region = 2,
        Whiteboard = 3,
        MediaFiles = 4,
        AppWindow = 5,
        OtherSource = 6,
    };

    int type = None;
    // Screen: its QScreen name; window: its title; fixed item: the
    // untranslated source text of its caption.
    QString name;
    // Screen only: shown instead of the name when not empty.
    QString title;
    QString icon;
    QUrl url;
    // Window: the SDK's first id of the entry; with the name it tells windows apart.
    quint64 handle = 0;
    // Native window id: for a screen a window on it (for its snapshot),
    // for an application window the one the SDK captures.
    quint64 value = 0;
};
Q_DECLARE_METATYPE(ShareSource)

// Sharing option bits, kept by the meeting window under the user's settings.
namespace ShareOption {
constexpr int ComputerSound = 1;
constexpr int Smoothness = 2;
constexpr int NoAnnotationByOthers = 4;
constexpr int NoFloatingWindow = 8;
} // namespace ShareOption

// What the chooser offers; the meeting window answers.
class ZkShareSelectionWidgetDataSource
{
public:
    virtual QVector<ShareSource> shareItemsMonitorDataSource() = 0;
    virtual QVector<ShareSource> shareItemsMediaDataSource() = 0;
    virtual QVector<ShareSource> shareItemsAppDataSource() = 0;
    virtual int shareItemsDefaultOptions() = 0;

protected:
    ~ZkShareSelectionWidgetDataSource() = default;
};
