#pragma once

#include <QMediaPlaylist>
#include <QObject>
#include <QStringList>

// The media player's play list: the chosen files in order, the current one
// and the play mode that picks the next and the previous file. It knows no
// widgets and no SDK; the player follows its signals.
class ShareMediaPack : public QObject
{
    Q_OBJECT

public:
    ShareMediaPack();
    ~ShareMediaPack() override;

    // The first entry equal to the path, else -1.
    int index(const QString& path) const;
    // The index of the current file; -1 when there is none.
    int index() const;
    // The caller keeps 0 <= position < mediaCount().
    QString at(int position) const;
    int mediaCount() const;
    QString currentMedia() const { return m_current; }
    QMediaPlaylist::PlaybackMode playMode() const { return m_mode; }

    // What next() and previous() would make current; empty when nothing.
    QString getNext() const;
    QString getPrevious() const;

    void setPlayMode(QMediaPlaylist::PlaybackMode mode);
    // The path need not be in the list.
    void setMedia(const QString& path);
    void replaceMedia(const QString& path);
    void addMedias(const QStringList& paths);
    void deleteMedia(int position);
    void clear();

    // What a row shows for a path: its file name, as it stands.
    static QString displayName(const QString& path);

public slots:
    void next();
    void previous();

signals:
    void mediaListChange(bool next, bool previous);
    void mediaAdded(int index, QString string);
    void mediaChange(QString media);

private:
    void _emitListChange();

    QString m_current;
    QStringList m_files;
    QMediaPlaylist::PlaybackMode m_mode = QMediaPlaylist::Sequential;
};
