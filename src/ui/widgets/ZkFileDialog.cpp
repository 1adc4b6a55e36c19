#include "ui/widgets/ZkFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace {
QStandardPaths::StandardLocation locationOf(ZkFileDialog::Kind kind)
{
    switch (kind) {
    case ZkFileDialog::Pictures:
        return QStandardPaths::PicturesLocation;
    case ZkFileDialog::Videos:
        return QStandardPaths::MoviesLocation;
    case ZkFileDialog::Downloads:
        break;
    }
    return QStandardPaths::DownloadLocation;
}

// Qt's dialog in the client's language, in `folder`.
QFileDialog* dialogIn(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    auto* dialog = new QFileDialog(parent, caption);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(folder);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    return dialog;
}
} // namespace

QString ZkFileDialog::folder(Kind kind)
{
    const QString path = QStandardPaths::writableLocation(locationOf(kind));
    if (!path.isEmpty() && QDir().mkpath(path))
        return path;
    return QDir::homePath();
}

QString ZkFileDialog::startFolder(const QString& preferred, Kind kind)
{
    return !preferred.isEmpty() && QFileInfo(preferred).isDir() ? preferred : folder(kind);
}

QFileDialog* ZkFileDialog::saveDialog(QWidget* parent, const QString& caption, const QString& folder,
                                      Kind kind, const QString& fileName, const QString& filter,
                                      const QString& suffix)
{
    QFileDialog* dialog = dialogIn(parent, caption, startFolder(folder, kind), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!suffix.isEmpty())
        dialog->setDefaultSuffix(suffix);
    dialog->selectFile(fileName);
    return dialog;
}

QString ZkFileDialog::saveFileName(QWidget* parent, const QString& caption, const QString& folder, Kind kind,
                                   const QString& fileName, const QString& filter, const QString& suffix)
{
    // The parent may go while the dialog runs, and the dialog with it.
    QPointer<QFileDialog> dialog = saveDialog(parent, caption, folder, kind, fileName, filter, suffix);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty();
    const QString chosen = accepted ? dialog->selectedFiles().first() : QString();
    delete dialog.data();
    return chosen;
}

QStringList ZkFileDialog::openFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                        Kind kind, const QString& filter)
{
    QPointer<QFileDialog> dialog = dialogIn(parent, caption, startFolder(folder, kind), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    const QStringList chosen = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return chosen;
}
