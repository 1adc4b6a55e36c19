#pragma once

#include "meeting/controllers/MeetingController.h"

#include <QPointer>

class QEvent;
class ZkDebugWidget;

// How the window behaves: minimising, the hand-over to the floating window,
// shortcuts, screen fitting and the testers' media panel.
class MeetingBehaviourController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // The window's events, before (filter, state change) or after (show, sleep) its base class sees them.
    // True when the filtered event is consumed.
    bool filterWindowEvent(QObject* watched, QEvent* event);
    void onWindowMoveEvent();
    void windowStateChanged();
    void onShowEvent();
    void onDormancyStateChanged();

    // Screen fitting.
    void onGeometryChanged();
    void forceSetWindowSize();
    bool isWindowSizeForced() const { return m_forcedSize; }

    // Minimising and the floating window.
    void handleMinimized(bool initiative);
    void delayHandleMinimizedProcessing();
    bool isMinimizedToFloating() const { return m_minimizedToFloating; }
    void recoveryMeetingwindowShow();

    void handleShortcut();
    // The title bar's maximise button and Escape: maximised or full screen returns to normal.
    void onMaxOrNormal();
    void _updateMaxButton();
    void _onSettingClose();
    // Hides a shown more menu and lets the toolbar's hide policy follow.
    void _hideMoreMenu();

private:
    // The hand-over to the floating window; noWhiteboard also asks that no whiteboard is shared.
    bool _canHandOverToFloating(bool noWhiteboard) const;

    // The testers' media panel, made once and shown again on later requests.
    void _showDebugWidget();

    QPointer<ZkDebugWidget> m_debugWidget;
    bool m_insideInfoPopup = false;
    bool m_titleHovered = false;
    // The window's two activation flags: both set on activation, both cleared on deactivation.
    bool m_activated = false;
    bool m_active = false;
    bool m_forcedSize = false;
    bool m_minimizedToFloating = false;
};
