/*
 * Declares the toolbar button together with the button types, states and corner styles that the
 * bar, its delegate and the controller share.
 */
#pragma once

#include "ui/framework/ImageButton.h"

class QLabel;

// One button of the bottom toolbar: icon above title, a small number right of
// the icon and a red count badge at the top right.
class ZkToolBarButton : public ImageButton
{
    Q_OBJECT

public:
    // The values must stay consecutive from ButtonMore to ButtonHangup, because the controller
    // gets a type by adding the index in a group to ButtonMore or ButtonCamera.
    enum ZkToolBarButtonType {
        ButtonNone = 0,
        ButtonMore = 1,
        ButtonFullScreen = 2,
        ButtonHost = 3,
        ButtonShare = 4,
        ButtonLayout = 5,
        ButtonRecord = 6,
        ButtonCamera = 7,
        ButtonMic = 8,
        ButtonHangup = 9,
    };

    enum ZkToolBarButtonStatus {
        StatusNormal = 0,
        StatusHover = 1,
        StatusDisabled = 2,
    };

    enum ZkToolBarButtonCornType {
        CornNumber = 0,
        CornBadge = 1,
        CornNone = 2,
    };

    // The parent is handed to the image button base; both labels are created hidden.
    explicit ZkToolBarButton(QWidget* parent = nullptr);
    ~ZkToolBarButton() override;

    void setText(const QString& text);
    void setTextColor(const QColor& color, ZkToolBarButtonStatus status);
    void setIcon(const QString& path, ZkToolBarButtonStatus status);
    void showNum(int number, ZkToolBarButtonCornType kind);
    void setNumTextColor(const QColor& color, bool isBadge);

    ZkToolBarButtonType buttonType() const { return m_type; }
    void setButtonType(ZkToolBarButtonType type) { m_type = type; }

private:
    // Stays ButtonNone until setButtonType is called; nothing in the button itself acts on it.
    ZkToolBarButtonType m_type = ButtonNone;
    QLabel* m_corner = nullptr;
    QLabel* m_badge = nullptr;
};
