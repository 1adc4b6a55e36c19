#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace KorvSDK {
struct ZkDownloadStatusInfo;
}

// Shows one picture, usually an avatar: a resource or local file read at
// once, or a remote address downloaded once into the avatar folder and read
// from there by every later view. It can cut pictures to a circle and shows a
// separate picture when loading fails. While the SDK bridge allows text
// avatars, the initials of a display name stand in for the default contact
// picture and for a local picture that fails to load.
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
    // asLocalPath reads url as a path even when it is a valid remote address;
    // noTextAvatar keeps a failed local load from asking for the initials.
    void setUrl(QString url, bool asLocalPath = false, bool noTextAvatar = false);
    void setFailedPixmap(const QString& path);
    // Builds the initials picture when the name changes.
    void setDisplayName(const QString& name);
    // Rebuilds the initials picture for a new size (only with a name and text avatars allowed).
    void updateTextAvatarRect(const QSize& size);

    int state() const { return m_state; }
    QString url() const { return m_url; }
    QString cacheFolder() const { return m_cacheFolder; }
    QPixmap loadedPixmap() const { return m_loadedPixmap; }
    QPixmap failedPixmap() const { return m_failedPixmap; }
    QString displayName() const { return m_displayName; }
    QPixmap textAvatar() const { return m_textAvatar; }
    bool isTextAvatarShown() const { return m_textAvatarShown && m_textAvatarsAllowed; }

    static QPixmap circleCut(const QPixmap& picture, int radius);

signals:
    void sigImageLoadFinished();

public slots:
    void setSucceedPixmap(QPixmap picture);
    void onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _fail();
    void _loadRemote(const QString& url);
    void _loadLocal(const QString& path);
    bool _isProfilePicture(const QString& path) const;
    void _readTextAvatarSwitch();

    QPixmap m_loadedPixmap;
    QPixmap m_failedPixmap;
    int m_state = Loading;
    QString m_url;
    QString m_cacheFolder;
    bool m_circle = false;
    bool m_textAvatarsAllowed = false;
    bool m_textAvatarShown = false;
    bool m_noTextAvatar = false;
    QString m_displayName;
    QPixmap m_textAvatar;
};
