/*
 * Loads a reminder's detail address in a web window over the given widget, and registers that
 * opener with the reminder dialog.
 */
#include "home/ScheduleMeetingDetailPage.h"

#include "home/ScheduleMeetingDialog.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "web/H5LoadWidget.h"

QWidget* ScheduleMeetingDetailPage::open(QWidget* over, const QUrl& address)
{
    auto* page = new H5LoadWidget(over, true, false);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->loadUrl(address);
    page->show();
    // Without a widget to centre on, the window keeps its default position.
    if (over)
        ZkFramelessHelper::moveToFrameLessCenter(page, over);
    page->raise();
    return page;
}

void ScheduleMeetingDetailPage::install()
{
    ScheduleMeetingDialog::setDetailOpener(&ScheduleMeetingDetailPage::open);
}
