/*
 * Keeps the picture, its button, the profile card and the editor together, and passes on the
 * signals that the home window needs from the two popups. The accessors hand out the widget's own
 * objects, so callers must not delete them.
 */
#pragma once

#include "home/EditUserHeadWidget.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class ProfileWidget;
class QPushButton;
class ZkImageView;

// The signed-in user's round picture on the home window's module bar; a
// click opens the profile card, whose picture opens the avatar editor.
class HomeAvaterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HomeAvaterWidget(QWidget* parent = nullptr);
    ~HomeAvaterWidget() override;

    void updateUserPhoto();
    void popupProfileWidget();
    void showEditUserInfoDialog(QString path);

    ProfileWidget* profileWidget() const { return m_profile; }
    EditUserHeadWidget* editor() const { return m_editor; }
    ZkImageView* imageView() const { return m_image; }
    QPushButton* button() const { return m_button; }
    QRectF ringRect() const { return m_ringRect; }

signals:
    void onProfileCreateClicked();
    void onEditedUserPhotoError();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ZkImageView* m_image = nullptr;
    QPushButton* m_button = nullptr;
    ProfileWidget* m_profile = nullptr;
    // Null until the first edit, and null again if the editor is destroyed elsewhere;
    // showEditUserInfoDialog then builds a new one.
    QPointer<EditUserHeadWidget> m_editor;
    // Set by resizeEvent, relative to the widget's centre.
    QRectF m_ringRect;
    int m_ringWidth = 1;
};
