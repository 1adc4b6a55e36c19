#pragma once

#include "ui/framework/BaseWidget.h"

class QPushButton;

namespace Ui {
class ProfileWidget;
}

// The card beside the home window's avatar: the user's picture, name, phone
// number and enterprise, and links to the service's pages.
class ProfileWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit ProfileWidget(QWidget* parent);
    ~ProfileWidget() override;

    void editUserInfoClicked();
    // The phone text without its area code ("86-138..." shows "138...").
    static QString phoneWithoutAreaCode(const QString& phone);
    Ui::ProfileWidget* form() const { return ui; }
    QPushButton* headButton() const { return m_headButton; }

signals:
    void on_edit_user_info_clicked(QString path);
    void on_profile_create_clicked();
    void onEditedUserPhotoError();

public slots:
    void updateUserPhoto();
    void updateUserInfo();
    bool isShouldIntercept(QObject* obj);

private slots:
    void on_btn_profile_download_clicked();
    void on_btn_profile_guide_clicked();
    void on_btn_profile_create_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::ProfileWidget* ui = nullptr;
    QPushButton* m_headButton = nullptr;
};
