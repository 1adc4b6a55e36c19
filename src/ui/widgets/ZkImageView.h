#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// Shows one picture, usually an avatar: a resource or local file read at
// once, or a remote address downloaded once into the avatar folder and read
// from there by every later view. It can cut pictures to a circle and shows a
// separate picture when loading fails.
class ZkImageView : public QWidget
{
    Q_OBJECT

public:
    enum State {
        Loading = 0,
        Loaded = 1,
        Failed = 2,
    };

    explicit ZkImageView(QWidget* parent = nullptr);

    void enableCircleImage() { m_circle = true; }
    // asLocalPath: the caller vouches that url is a path of its own (a logo,
    // a picture the user chose). Otherwise only remote addresses and the
    // client's resources are loaded; "file:" URLs and other paths are refused.
    void setUrl(QString url, bool asLocalPath = false, bool noTextAvatar = false);
    void setFailedPixmap(const QString& path);

    int state() const { return m_state; }
    QString url() const { return m_url; }
    QString cacheFolder() const { return m_cacheFolder; }
    QPixmap loadedPixmap() const { return m_loadedPixmap; }
    QPixmap failedPixmap() const { return m_failedPixmap; }

    static QPixmap circleCut(const QPixmap& picture, int radius);

signals:
    void sigImageLoadFinished();

public slots:
    void setSucceedPixmap(QPixmap picture);
    void onDownloadResult(const QString& url, const QString& localPath, bool downloaded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _fail();
    void _loadRemote(const QString& url);
    void _loadLocal(const QString& path);
    bool _isProfilePicture(const QString& path) const;

    QPixmap m_loadedPixmap;
    QPixmap m_failedPixmap;
    int m_state = Loading;
    QString m_url;
    QString m_cacheFolder;
    bool m_circle = false;
};
