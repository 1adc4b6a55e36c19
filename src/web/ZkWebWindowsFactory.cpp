#include "web/CompereWindow.h"
#include "web/H5Manager.h"
#include "web/ZkWebSignOnPage.h"

#include <QUrl>

// The entries the client resolves when a window below this library in the load
// order opens a page of it (ZkHostConsole::create, ZkSignOnPage::open): the
// shell's host console and the sign-in windows' sign-on page.
extern "C" Q_DECL_EXPORT ZkHostConsole* zkCreateHostConsole()
{
    return new CompereWindow(nullptr);
}

extern "C" Q_DECL_EXPORT ZkSignOnPage* zkOpenSignOnPage(const QUrl& url)
{
    return new ZkWebSignOnPage(url);
}

// The shell's start and end of the page manager (ZkWebPages).
extern "C" Q_DECL_EXPORT void zkWebPagesInit()
{
    H5Manager::getInstance()->init();
}

extern "C" Q_DECL_EXPORT void zkWebPagesClose()
{
    H5Manager::getInstance()->close();
}
