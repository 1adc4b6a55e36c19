/*
 * Declares the object that stands between the meeting window and its toolbar. The window pushes
 * meeting state in through setters, and the bar pulls the resulting look out through the delegate
 * overrides. Clicks come back by button type through a second delegate, which the window supplies
 * after construction.
 */
#pragma once

#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarControllerDelegate.h"

#include <QObject>
#include <QPointer>

namespace KorvSDK {
// A forward declaration is enough for the slot's reference parameter; code that reads the fields
// needs the full record.
struct ZkConfMgmtInfo;
}

// One value covers both mute state and raised hand, so the two cannot be shown at once. With
// ZkMicButtonHandUp the click offers to raise the hand, with ZkMicButtonHandDown to take it back.
enum ZkMicButtonStatus {
    ZkMicButtonUnmuted = 0,
    ZkMicButtonMuted = 1,
    ZkMicButtonHandUp = 2,
    ZkMicButtonHandDown = 3,
};

// The meeting's nine-button toolbar: titles, icons and states by meeting
// state; clicks go on to the meeting window by button type.
class ZkToolBarController : public QObject, public ZkToolBarDelegate
{
    Q_OBJECT

public:
    ZkToolBarController(QObject* parent, QWidget* widget);

    // Not owned. The delegate must outlive the controller or be reset to null, which the callbacks
    // check for.
    void setDelegate(ZkToolBarControllerDelegate* delegate) { m_delegate = delegate; }
    ZkToolBar* toolBar() const { return m_bar; }

    void setIsContentShare(bool contentShare);
    void setCCCMode(bool mode, bool connected);
    void setIsLive(bool live);
    void setIsHost(bool host);
    void setHostEnabled(bool enabled);
    void setLayoutEnabled(bool enabled);
    void setRecordstart(bool start);
    void setRecordEnabled(bool enabled);
    void setRecordHidden(bool hidden);
    void setMicButtonStatus(ZkMicButtonStatus status);
    // An int also lands in this overload, as it converts to bool but not to the enum: a plain 2
    // would mean muted, not ZkMicButtonHandUp.
    void setMicButtonStatus(bool muted) { setMicButtonStatus(muted ? ZkMicButtonMuted : ZkMicButtonUnmuted); }
    void updateVolume(int volume);
    // The argument is true for a closed camera, despite the method's name.
    void setOpenCamera(bool cameraClosed);
    void setCameraEnabled(bool enabled);
    void setHangupIsLeave(bool leave);
    void setHostNumber(int number);
    void setIMCornViewVisible(bool visible);
    void setHostWaitingNumber(int number);
    int getHostWaitingNumber() const { return m_waitingNumber; }
    // Returns the last flag given to setCCCMode, even if the mode itself is off.
    bool isConnectedCCCMode() const { return m_cccConnected; }

    int numerOfBarBottom(ZkToolBarPosition position) override;
    Type barBottomBarButtonType(int index, ZkToolBarPosition position) override;
    QString barBottomTitle(int index, ZkToolBarPosition position, Type type) override;
    QColor barBottomTitleColor(int index, ZkToolBarPosition position, Type type) override;
    QColor barBottomTitleHoverColor(int index, ZkToolBarPosition position, Type type) override;
    QColor barBottomTitleDisabledColor(int index, ZkToolBarPosition position, Type type) override;
    QString barBottomIcon(int index, ZkToolBarPosition position, Type type) override;
    QString barBottomHoverIcon(int index, ZkToolBarPosition position, Type type) override;
    QString barBottomDisabledIcon(int index, ZkToolBarPosition position, Type type) override;
    bool barBottomButtonEnabled(int index, ZkToolBarPosition position, Type type) override;
    bool barBottomButtonHidden(int index, ZkToolBarPosition position, Type type) override;
    void barBottomButtonClicked(int index, ZkToolBarPosition position, Type type) override;
    int barBottomButtonCornerNumber(int index, ZkToolBarPosition position, Type type) override;
    ZkToolBarButton::ZkToolBarButtonCornType barBottomButtonCornerType(int index, ZkToolBarPosition position,
                                                                       Type type) override;
    void barBottomVisable(bool visible) override;

public slots:
    void onConfMgmtChanged(const KorvSDK::ZkConfMgmtInfo& info);

private:
    QString _icon(Type type, ZkToolBarButton::ZkToolBarButtonStatus status) const;
    bool _isFullScreen() const;

    ZkToolBar* m_bar = nullptr;
    ZkToolBarControllerDelegate* m_delegate = nullptr;
    // Guarded, because the window can be destroyed before the controller.
    QPointer<QWidget> m_window;
    bool m_contentShare = false;
    bool m_cccMode = false;
    // Counts for visibility only while m_cccMode is set.
    bool m_cccConnected = false;
    bool m_contentDisabled = false;
    bool m_whiteboardDisabled = false;
    bool m_live = false;
    bool m_host = false;
    bool m_hostEnabled = true;
    bool m_layoutEnabled = true;
    // True while no recording can be stopped, so a new meeting first offers to start one.
    bool m_recordStart = true;
    bool m_recordEnabled = true;
    bool m_recordHidden = false;
    ZkMicButtonStatus m_micStatus = ZkMicButtonUnmuted;
    // Volume divided by ten, not the raw volume.
    int m_micLevel = 0;
    bool m_cameraClosed = true;
    bool m_cameraEnabled = true;
    bool m_hangupIsLeave = false;
    int m_hostNumber = 0;
    bool m_imCorner = true;
    int m_waitingNumber = 0;
};
