#pragma once

#include "meeting/controllers/MeetingController.h"
#include "share/ShareSource.h"

#include <QPointer>
#include <QVector>

class MeetingShareController;
class ShareConfidentialityTipsWidget;
class ZkShareSelectionWidget;

// The share chooser: what it offers, the options it keeps, and the reminder
// it shows first when the window's title holds a sensitive word. Part of the
// share controller, which starts the share of the source chosen. While the
// chooser shows, the window's hook tells it of the desktop's windows opened,
// closed and renamed.
class MeetingShareChooser : public MeetingController
{
public:
    MeetingShareChooser(MeetingWindow& window, MeetingShareController& share);

    ZkShareSelectionWidget* shareSelectionWidget() const;
    ShareConfidentialityTipsWidget* confidentialityTipsWidget() const;
    int sensitiveTitleState() const { return m_sensitiveTitleState; }
    // Each call asks anew: the reminder confirmed in one meeting says nothing of the next.
    void resetSensitiveTitleState() { m_sensitiveTitleState = 0; }

    void showShareWidget();
    void onCloseShareSelectionWidget();
    void _refreshShareSelection();
    QVector<ShareSource> shareItemsMonitorDataSource();
    QVector<ShareSource> shareItemsMediaDataSource();
    QVector<ShareSource> shareItemsAppDataSource();
    int shareItemsDefaultOptions();

    // The window's hook heard of a top-level window made or gone, or renamed.
    void widgetCreatedOrDestroyed();
    void widgetStateChanged();

private:
    void _onShareSourceChosen(const ShareSource& source);
    // A source chosen by its start button: the media player gives way to another source.
    void _onStartCapture(const ShareSource& source);
    void _onShareOptionsChanged(int options);
    bool needPromptWarn(int type) const;
    void showConfidentialityTipsWidget();

    MeetingShareController& m_share;
    QPointer<ZkShareSelectionWidget> m_shareSelectionWidget;
    QPointer<ShareConfidentialityTipsWidget> m_confidentialityTips;
    // 0 no sensitive word in the title, 1 one found, 2 the reminder was confirmed.
    int m_sensitiveTitleState = 0;
};
