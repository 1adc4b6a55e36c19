#include "home/HomeWidget.h"
#include "home/ScheduleMeetingDetailPage.h"
#include "web/H5Manager.h"

// The one entry the client resolves when it loads this library after the
// first sign-in (ZkHomeWindow::create).
extern "C" Q_DECL_EXPORT ZkHomeWindow* zkCreateHomeWindow(QWidget* parent)
{
    // The reminders' detail button opens the meeting's page in an embedded view.
    static const bool detailPagesInstalled = (ScheduleMeetingDetailPage::install(), true);
    Q_UNUSED(detailPagesInstalled)
    auto* home = new HomeWidget(parent);
    // Embedded pages start and host meetings through the client's home window.
    H5Manager* pages = H5Manager::getInstance();
    QObject::connect(pages, &H5Manager::sigMeetingStart, home, &HomeWidget::onStartScheduleMeeting);
    QObject::connect(pages, &H5Manager::sigCompereStart, home, &HomeWidget::onCompereStart);
    return home;
}
