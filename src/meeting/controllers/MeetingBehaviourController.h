#pragma once

#include "meeting/controllers/MeetingController.h"

#include <QPointer>
#include <Qt>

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
    void onChangeEvent(QEvent* event);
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
    void _minimiseItself(Qt::WindowStates kept);

    void handleShortcut();
    // The title bar's maximise button and Escape: maximised or full screen returns to normal.
    void onMaxOrNormal();
    void _updateMaxButton();
    void _onSettingClose();

private:
    bool _canHandOverToFloating() const;
    // Sharing on two screens keeps the window up.
    bool _minimisingRefused() const;
    // The testers' media panel, made once and shown again on later requests.
    void _showDebugWidget();

    QPointer<ZkDebugWidget> m_debugWidget;
    bool m_insideInfoPopup = false;
    bool m_titleHovered = false;
    bool m_activated = false;
    bool m_forcedSize = false;
    bool m_minimizedToFloating = false;
    bool m_minimisingItself = false;
};
