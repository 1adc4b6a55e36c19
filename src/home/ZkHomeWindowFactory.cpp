#include "home/HomeWidget.h"
#include "home/ScheduleMeetingDetailPage.h"

// The one entry the client resolves when it loads this library after the
// first sign-in (ZkHomeWindow::create).
extern "C" Q_DECL_EXPORT ZkHomeWindow* zkCreateHomeWindow(QWidget* parent)
{
    // The reminders' detail button opens the meeting's page in an embedded view.
    static const bool detailPagesInstalled = (ScheduleMeetingDetailPage::install(), true);
    Q_UNUSED(detailPagesInstalled)
    return new HomeWidget(parent);
}
