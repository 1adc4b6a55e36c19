#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QWidget;

// The meeting window's layout of video tiles. Each tile is registered with the
// call URI of the stream it shows and whether that stream is shared content,
// so that a tile can be found by its stream (local recording places its
// elements by the tiles' geometry).
class MeetingLayout : public QObject
{
    Q_OBJECT

public:
    explicit MeetingLayout(QObject* parent = nullptr);

    // Registers `cell` (again, if it is already there) for the stream
    // (`callUri`, `content`). A tile that is destroyed drops out by itself.
    void addVideoCell(QWidget* cell, const QString& callUri, bool content);
    void removeVideoCell(QWidget* cell);

    // {left, top, width, height} of the last tile registered for the stream, as
    // fractions of its parent widget's size; four zeros when the URI is empty,
    // no tile matches, or the tile has no parent of non-zero size.
    QVector<float> getVideoCellRectProportion(const QString& callUri, bool content) const;

private:
    struct Entry
    {
        QPointer<QWidget> cell;
        QString callUri;
        bool content = false;
    };

    QVector<Entry> m_cells;
};
