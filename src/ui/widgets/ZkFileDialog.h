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
        Videos,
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
    // The same, modal: the chosen path, or empty when cancelled.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& folder, Kind kind,
                                const QString& fileName, const QString& filter = QString(),
                                const QString& suffix = QString());
    // Existing files chosen in `folder` (see startFolder); empty when cancelled.
    static QStringList openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                     Kind kind, const QString& filter);
};
