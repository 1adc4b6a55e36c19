#pragma once

#include "sdk/KorvSdkRecords.h"
#include "ui/framework/FramelessDialog.h"
#include "web/H5LoadWidget.h"

#include <QPointer>
#include <QUrl>

namespace Ui {
class ScheduleMeetingDialog;
}

// The reminder of a scheduled meeting that is about to begin, over the home
// window's content: its time, title and organiser, a way to join, and its
// detail page.
class ScheduleMeetingDialog : public FramelessDialog
{
    Q_OBJECT

public:
    ScheduleMeetingDialog(const KorvSDK::ZkScheduleMeetingInfo& info, QWidget* parent);
    ~ScheduleMeetingDialog() override;

    void showParentWidget(QWidget* widget);
    void refreshDetail(const KorvSDK::ZkScheduleMeetingInfo& info);
    bool isShowDetaill() const { return m_showDetail; }
    void closeDialog();
    void h5Close();

    // The detail page's address.
    static QString detailAddress(const QString& base, bool inEnterprise, const QString& securityKey, int random,
                                 const QString& locale, const QString& scheduledMeetingId);
    // The address with its security key masked.
    static QString loggableAddress(QString address);
    Ui::ScheduleMeetingDialog* form() const { return ui; }
    H5LoadWidget* detailWindow() const { return m_detail; }

signals:
    void sigmeetingStart(QString meetingNumber, QString scheduledMeetingId);
    void sigScheduleDialogClose();

private slots:
    void on_join_button_clicked();
    void on_detail_button_clicked();
    void on_close_button_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void _fill();
    QString _currentDetailAddress() const;

    Ui::ScheduleMeetingDialog* ui = nullptr;
    KorvSDK::ZkScheduleMeetingInfo m_info;
    QPointer<H5LoadWidget> m_detail;
    QPointer<QWidget> m_shownOver;
    bool m_showDetail = false;
    bool m_closed = false;
};
