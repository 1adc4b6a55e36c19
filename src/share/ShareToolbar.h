/*
 * Declares a toolbar widget that sends user actions out through one signal and takes meeting state
 * in through setters, with its child widgets held in a separate Ui_ShareToolbar struct. Button
 * clicks have a private handler taking an STBType and an STBState, the same pair a
 * ShareToolbarButton sends with its click signal. The accessors hand out the live child widgets,
 * not copies, so whatever a caller does to them shows on the toolbar. The widget classes that are
 * only forward-declared stay incomplete here, so code that goes through these pointers must
 * include their headers itself.
 */
#pragma once

#include "share/RecordingSelectionMenu.h"
#include "share/ShareMoreWidget.h"
#include "share/ShareOperationButton.h"
#include "share/ShareToolbarTypes.h"

#include <QFlags>
#include <QPointer>
#include <QWidget>

class ImageButton;
class QHBoxLayout;
class QLabel;
class QScreen;
class QTimer;
class QVariantAnimation;
class QVBoxLayout;
class ShareMessageBox;
class ShareToolbarButton;
class ShareToolbarInfoWidget;

// The toolbar opens no recording menu; it keeps the states for one.
using ShareRecordingStates = RecordingSelectionMenu::RecordingStates;

// Every pointer is null until setupUi has run. The struct has no destructor of its own, so
// deleting it frees the pointers but not the widgets they point to.
struct Ui_ShareToolbar
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* contentWidget = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* shareToolbarContainer = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* shareToolbarOptionContainer = nullptr;
    QHBoxLayout* shareToolbarContentHorizontalLayout = nullptr;
    QWidget* toolbarButtonWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    // Valid slots are 0 to 6, and each is null at first.
    ShareToolbarButton* toolbarButtons[7] = {};
    QWidget* collapseWidget = nullptr;
    QHBoxLayout* collapseWidgetHorizontalLayout = nullptr;
    ImageButton* collapseBtn = nullptr;
    QWidget* shareToolbarInfoContainer = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The floating toolbar at the top of the shared screen. It acts on nothing:
// every user action is one ShareEvent through eventReport, and the meeting
// window feeds the state back through the operations below.
class ShareToolbar : public QWidget, private ShareOperationButtonClickResponseDelegate
{
    Q_OBJECT

public:
    static constexpr int kAutoHideMs = 5000;

    ShareToolbar(QWidget* parent, QString sharedScreenName, annotationPauseState pauseState, bool recording);
    ~ShareToolbar() override;

    void meetingInfoProvider(ShareToolbarMeetingInfoProvider* provider);
    void setRecordBtnVisible(bool visible);
    void updateRecordState(bool recording);
    void updateCameraState(bool on);
    void updateMicState(bool on);
    void forceMute(MicForceState state);
    void updateParticipantsNumber(unsigned int count, bool host);
    void updateHostBtn(bool host);
    void enableWithType(STBType type, bool enabled);
    void updateWaitingRoomNumber(unsigned int count);
    void updateNetworkLevel(NetworkLevel level);
    void updateMeetingNumber(QString number);
    void updateShareScreenName(const QString& name);
    void updatePeak(float peak);
    void pauseShare();
    void resumeShare();
    void transparentInputMouseEvent(bool on);
    void enableIM(bool enabled);
    void setMoreBtnVisible(ShareMoreOption option, bool visible);
    void updateIMNumber(unsigned int count);
    void setupRecordingSelectionMenuStates(ShareRecordingStates states);
    QRect effectiveArea() const;
    void screenDisplayChanged();

    // For the meeting window's tests and the frame: what the toolbar shows.
    ShareToolbarButton* buttonAt(int slot) const;
    ShareToolbarInfoWidget* infoWidget() const { return m_info; }
    ShareMoreWidget* moreWidget() const { return m_more; }
    ShareMessageBox* messageBox() const { return m_messageBox; }
    QLabel* waitingRoomBadge() const { return m_waitingBadge; }
    QWidget* bar() const { return m_ui->shareToolbarContainer; }
    // Reads the toolbar's own flag, not QWidget::isVisible(), so the two can differ; the flag is
    // already true before the first change.
    bool isBarShown() const { return m_shown; }
    bool isStripEmbedded() const { return m_stripEmbedded; }
    bool isAutoHideRunning() const;
    ShareRecordingStates pendingRecordingStates() const { return m_pendingStates; }
    QString sharedScreenName() const { return m_screenName; }

signals:
    void eventReport(ShareEvent event);

protected:
    // Sees the events of objects this widget was installed on before they do; returning true stops
    // an event there.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_collapseBtn_pressed();

private:
    // The delegate base is inherited privately, so only ShareToolbar's own code can pass itself on
    // as the delegate.
    bool didShareOperationButtonShouldBeClicked() override;

    void _startAutoHide();
    void _stopAutoHide();
    void _show();
    void _hidden();
    void _setShown(bool shown);
    void _moveHCenter();
    void _onButtonClick(STBType type, STBState state);
    void _onMouseMoveInBarInfoWidget();
    void _hidePopups();
    void _applyType(int slot, STBType type, STBState state, STBEvent event);
    ShareMoreWidget* _moreWidget();
    bool _isOverStrip() const;
    QScreen* _sharedScreen() const;

    // Has no initialiser, unlike the pointers below, so the constructor must set it before bar()
    // is called.
    Ui_ShareToolbar* m_ui;
    QTimer* m_autoHide = nullptr;
    bool m_shown = true;
    ShareMessageBox* m_messageBox = nullptr;
    QString m_meetingNumber;
    ShareMoreWidget* m_more = nullptr;
    // Null at first. A plain pointer is not cleared when its target dies, so the provider must
    // outlive its use here.
    ShareToolbarMeetingInfoProvider* m_provider = nullptr;
    ShareRecordingStates m_pendingStates;
    QString m_screenName;
    bool m_stripEmbedded = false;
    ShareToolbarInfoWidget* m_info = nullptr;
    QVariantAnimation* m_hideAnimation = nullptr;
    QVariantAnimation* m_showAnimation = nullptr;
    int m_barHeight = 0;
    int m_stripHeight = 0;
    QScreen* m_screen = nullptr;
    QLabel* m_waitingBadge = nullptr;
    unsigned int m_waitingCount = 0;
    bool m_recordAllowed = true;
    bool m_filterInstalled = false;
    bool m_passThrough = false;
    RecordingSelectionMenu* m_recordingMenu = nullptr;
};
