#pragma once

#include "meeting/controllers/MeetingController.h"
#include "share/ShareToolbarTypes.h"

#include <QPointer>
#include <QString>

class MeetingShareController;
class ShareItemFocusWidget;
class ShareScreen_SuspendedWindow;
class ShareToolbar;

// What stands around a running share: the sharing toolbar atop the shared
// screen, the frame round the shared area and the floating window that takes
// the meeting window's place while it is minimised. Part of the share
// controller, which shows them when a share opens and removes them when it stops.
class MeetingShareDecor : public MeetingController
{
public:
    MeetingShareDecor(MeetingWindow& window, MeetingShareController& share);

    // ShareToolbarMeetingInfoProvider, answered for the window.
    QString toolbarEncryptInfo();
    QString toolbarNetworkInfo();
    QString toolbarMeetingNumber();
    bool isSharedAppIconic();

    ShareToolbar* shareToolbar() const;
    ShareScreen_SuspendedWindow* floatingShareWindow() const { return m_floatingWindow; }
    ShareItemFocusWidget* shareFrame() const { return m_shareFrame; }

    ShareScreen_SuspendedWindow* getSuspendingWindow();
    void _showShareFrame();
    void _showShareToolbar(int annotationPauseState);
    void _hideShareDecorations();
    // Closes the sharing toolbar at once, for the end of a whiteboard share.
    void _releaseShareToolbar();
    void _littleWindowUpdateLocalInfo();

private:
    ShareToolbar* _getShareToolbar(int annotationPauseState);
    void _onShareToolbarEvent(ShareEvent event);
    void onLittleWindowMicAction();

    MeetingShareController& m_share;
    QPointer<ShareToolbar> m_shareToolbar;
    ShareScreen_SuspendedWindow* m_floatingWindow = nullptr;
    ShareItemFocusWidget* m_shareFrame = nullptr;
};
