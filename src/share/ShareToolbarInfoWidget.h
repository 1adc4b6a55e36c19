/*
 * Declares the strip's widget tree as a struct of pointers, and the class that owns that struct
 * and works on it. The accessors hand out widgets from inside the tree, which belong to the strip
 * and are valid only while it lives. Besides the tree the class stores just two strings, the
 * meeting number and the network icon's path, which the labels themselves could not give back
 * reliably.
 */
#pragma once

#include "share/ShareOperationButton.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

struct Ui_ShareToolbarInfoWidget
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* shareToolbarInfoWidget = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    ShareOperationButton* pauseShareBtn = nullptr;
    QWidget* shareToolbarMeetingInfoContainer = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QWidget* shareToolbarMeetingInfoWidget = nullptr;
    QHBoxLayout* horizontalLayout_6 = nullptr;
    QWidget* meetingInfoWidget = nullptr;
    QHBoxLayout* meetingInfoHorizontalLayout = nullptr;
    QLabel* networkInfoLabel = nullptr;
    QLabel* securityInfoLabel = nullptr;
    QLabel* meetingNumberLabel = nullptr;
    ShareOperationButton* stopShareBtn = nullptr;
    // Fills in the pointers above; the constructor calls it before anything else uses them.
    void setupUi(QWidget* form);
};

// The strip under the sharing toolbar: pause or resume, the meeting number
// with the network and lock icons (orange "paused" notice while paused), stop.
class ShareToolbarInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShareToolbarInfoWidget(QWidget* parent = nullptr);
    ~ShareToolbarInfoWidget() override;

    void addPauseDelegate(ShareOperationButtonClickResponseDelegate* delegate);
    void updatePauseBtnOperationType(OperationType type);
    void updateStopBtnOperationType(OperationType type);
    void updateShareStateChanged(bool paused);
    // Takes or gives back the button's width at every call.
    void hidePauseBtn(bool hide);
    void updateMeetingNumber(QString number);
    // Takes the path of a picture, not a NetworkLevel number, so the caller chooses the icon for a
    // level.
    void updateNetworkLevel(QString iconPath);
    void showAnchor(const QWidget* anchor);
    // Returns the icon's label, not a level.
    QLabel* networkInfoLevel() const { return m_ui->networkInfoLabel; }
    QLabel* securityInfoLabel() const { return m_ui->securityInfoLabel; }
    void setInfoContainerMargin(int left, int right);
    void moveContainer(int y, bool flag);

    ShareOperationButton* pauseButton() const { return m_ui->pauseShareBtn; }
    ShareOperationButton* stopButton() const { return m_ui->stopShareBtn; }
    QLabel* meetingNumberLabel() const { return m_ui->meetingNumberLabel; }
    QWidget* meetingInfoContainer() const { return m_ui->shareToolbarMeetingInfoContainer; }
    QString networkIconPath() const { return m_networkIcon; }

signals:
    void pauseBtnClicked(OperationType type);
    void stopBtnClicked(OperationType type);

private:
    // To be called after a change of the info text, so that the area around it takes the new
    // width.
    void _fitText();

    // Created and deleted by the class; the inline accessors follow it without a null check.
    Ui_ShareToolbarInfoWidget* m_ui;
    // The number to show while not paused; it can differ from the label's text, which may hold the
    // pause notice.
    QString m_meetingNumber;
    QString m_networkIcon;
};
