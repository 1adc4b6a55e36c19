#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// The client's file dialogs. Qt's own dialog, whose texts follow the client's
// language (the desktop's dialog would follow the desktop's), opened in the
// user's folder for the kind of file, never the working folder, with a real
// file name proposed rather than a folder's.
class ZkFileDialog
{
public:
    ZkFileDialog() = delete;

    enum Kind
    {
        Pictures,
        Downloads,
    };

    // The user's folder of that kind, made when missing; the home folder when
    // it cannot be made.
    static QString folder(Kind kind);
    // `preferred` when it names a folder; else the kind's folder.
    static QString startFolder(const QString& preferred, Kind kind);

    // A save dialog, not yet shown, proposing `fileName` in `folder` (see
    // startFolder); `suffix` is added to a chosen name without one.
    static QFileDialog* saveDialog(QWidget* parent, const QString& caption, const QString& folder, Kind kind,
                                   const QString& fileName, const QString& filter, const QString& suffix);
    // The same, modal: the chosen path, or empty when cancelled. With `over`,
    // the dialog opens centred on that window rather than on its parent.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& folder, Kind kind,
                                const QString& fileName, const QString& filter = QString(),
                                const QString& suffix = QString(), const QWidget* over = nullptr);
    // Centres a dialog not yet shown on `window`, inside that window's screen:
    // a narrow parent (the chat beside the meeting) would leave it straddling both.
    static void placeOver(QWidget* dialog, const QWidget* window);
};
