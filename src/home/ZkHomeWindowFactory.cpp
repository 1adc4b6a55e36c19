#include "home/HomeWidget.h"
#include "web/H5Manager.h"

// The one entry the client resolves when it loads this library after the
// first sign-in (ZkHomeWindow::create).
extern "C" Q_DECL_EXPORT ZkHomeWindow* zkCreateHomeWindow(QWidget* parent)
{
    auto* home = new HomeWidget(parent);
    // Embedded pages start and host meetings through the client's home window.
    H5Manager* pages = H5Manager::getInstance();
    QObject::connect(pages, &H5Manager::sigMeetingStart, home, &HomeWidget::onStartScheduleMeeting);
    QObject::connect(pages, &H5Manager::sigCompereStart, home, &HomeWidget::onCompereStart);
    return home;
}
