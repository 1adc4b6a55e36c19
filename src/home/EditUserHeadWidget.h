#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QDialog>
#include <QPointer>

namespace Ui {
class EditUserHeadWidget;
}

// Replaces the profile picture: the current avatar or a chosen picture,
// zoomed and dragged inside a square whose content is uploaded.
class EditUserHeadWidget : public QDialog
{
    Q_OBJECT

public:
    explicit EditUserHeadWidget(QWidget* parent);
    ~EditUserHeadWidget() override;

    void onLoadImage(const QString& path);
    void onReLoadImage();
    void center(QWidget* widget) { m_centerOn = widget; }
    // The file that holds the shown square.
    QString getProfilePath();
    // Where the last folder of the file dialog is kept.
    static QString settingsPath();
    Ui::EditUserHeadWidget* form() const { return ui; }

signals:
    void sig_upload_user_photo_clicked();
    void onEditedUserPhotoError();

public slots:
    void onUpdatePhotoResult(const KorvSDK::ZkUpdateProfileResult& result);
    void grabImgFromWidget();
    void getCachePath();
    void onZoomValueChanged(double value);

private slots:
    void on_btn_upload_clicked();
    void on_btn_save_clicked();
    void on_btn_cancel_clicked();
    void on_btn_close_clicked();
    void on_btn_max_clicked();
    void on_btn_min_clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _moveToCenter();
    void _syncSlider();
    QString _avatarSuffix();

    Ui::EditUserHeadWidget* ui = nullptr;
    QPointer<QWidget> m_centerOn;
    QString m_chosenPath;
    QString m_profileDirectory;
    QString m_styleText;
};
