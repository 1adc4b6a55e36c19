#pragma once

#include <QWidget>

class ZkImageView;

namespace Ui {
class CellState;
}

// What a tile shows while it has no video: the avatar and a state text.
class CellState : public QWidget
{
    Q_OBJECT

public:
    explicit CellState(QWidget* parent = nullptr);
    ~CellState() override;

    void setVideoState(const QString& text, bool top);
    void setVideoStateVisible(bool text, bool icon);
    void setVideoStateIconVisible(bool visible);
    void queryAndSetAvatar(const QString& picture, const QString& fallback);
    void setAvatarVisible(bool visible);
    void setAvatarSize(const QSize& cellSize);
    void setDisplayName(const QString& name);

    QString videoStateText() const;
    bool isVideoStateTextVisible() const;
    bool isVideoStateIconVisible() const;
    bool isAvatarVisible() const;
    bool isStateTop() const { return m_stateTop; }
    int avatarEdge() const { return m_avatarEdge; }
    QString avatarUrl() const;
    QString displayName() const { return m_displayName; }

    // Edge of the avatar and stretch of the space above it for a tile's size.
    static int avatarEdgeFor(const QSize& cellSize, int* topStretch = nullptr);

private:
    Ui::CellState* ui;
    ZkImageView* m_avatar = nullptr;
    QString m_displayName;
    int m_avatarEdge = 0;
    bool m_stateTop = false;
};
