/*
 * Builds save dialogs that open in an existing folder, and can centre them on a chosen window. A
 * save request first settles the start folder, then sets up the dialog, optionally installs a
 * placement filter, and runs it modally. The filter acts when the dialog shows, because its final
 * size is known only then.
 */
#include "ui/widgets/ZkFileDialog.h"

#include "ui/framework/ZkUiCompat.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>

namespace {
QStandardPaths::StandardLocation locationOf(ZkFileDialog::Kind kind)
{
    switch (kind) {
    case ZkFileDialog::Pictures:
        return QStandardPaths::PicturesLocation;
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
// Moves its dialog, as it shows with its final size and before it maps, to
// the middle of `window`, inside that window's screen.
class PlaceOverOnShow : public QObject
{
public:
    // The dialog owns the filter, so both go together. The window is only watched through a
    // QPointer, as it may be destroyed before the dialog shows.
    PlaceOverOnShow(QWidget* dialog, const QWidget* window)
        : QObject(dialog)
        , m_window(window)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QWidget*>(watched);
        // With the window gone or hidden there is nothing to centre on, and the dialog keeps the
        // position it already has.
        if (event->type() != QEvent::Show || !dialog || !m_window || !m_window->isVisible())
            return false;
        const QRect frame = m_window->frameGeometry();
        QRect place(QPoint(), dialog->frameGeometry().size());
        place.moveCenter(frame.center());
        if (const QScreen* screen = ZkUiCompat::screenAt(frame.center())) {
            const QRect area = screen->availableGeometry();
            // QRect's right() is the last pixel inside, hence the + 1. On an area from 0 to 999, a
            // dialog 400 wide may start at 600 at most, so a centred left of 700 becomes 600. For
            // a dialog 1200 wide the limit would be -200; qMax raises it to 0, which keeps
            // qBound's range valid and the left edge visible.
            place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() + 1 - place.width())));
            place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() + 1 - place.height())));
        }
        dialog->move(place.topLeft());
        // False lets the dialog handle its own Show event as usual.
        return false;
    }

private:
    QPointer<const QWidget> m_window;
};
} // namespace

QString ZkFileDialog::folder(Kind kind)
{
    const QString path = QStandardPaths::writableLocation(locationOf(kind));
    // mkpath also succeeds when the folder already exists, so this both checks and creates it.
    if (!path.isEmpty() && QDir().mkpath(path))
        return path;
    return QDir::homePath();
}

QString ZkFileDialog::startFolder(const QString& preferred, Kind kind)
{
    // A remembered folder that was deleted since, or a path that names a file, falls back to the
    // kind's folder.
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
                                   const QString& fileName, const QString& filter, const QString& suffix,
                                   const QWidget* over)
{
    // The parent may go while the dialog runs, and the dialog with it.
    QPointer<QFileDialog> dialog = saveDialog(parent, caption, folder, kind, fileName, filter, suffix);
    if (over)
        placeOver(dialog, over);
    // The order of the tests matters: exec() runs first, and only then does the QPointer tell
    // whether the dialog survived it. The selection is read last, from a dialog known to exist.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty();
    const QString chosen = accepted ? dialog->selectedFiles().first() : QString();
    // If the parent already destroyed the dialog, the pointer is null and the delete does nothing.
    delete dialog.data();
    return chosen;
}

void ZkFileDialog::placeOver(QWidget* dialog, const QWidget* window)
{
    if (dialog && window)
        dialog->installEventFilter(new PlaceOverOnShow(dialog, window));
}
