/*
 * Forwards each slot unchanged and keeps no state. The pages are also the parent, which deletes
 * the bridge with them, so the plain pointer needs no check.
 */
#include "meeting/CallCenterBridge.h"

#include "meeting/MeetingStateWidget.h"

CallCenterBridge::CallCenterBridge(MeetingStateWidget* pages)
    : QObject(pages)
    , m_pages(pages)
{
}

void CallCenterBridge::showLoading()
{
    m_pages->showLoading();
}

void CallCenterBridge::hideLoading()
{
    m_pages->hideLoading();
}

void CallCenterBridge::showWebview()
{
    m_pages->showWebview();
}

void CallCenterBridge::hideWebview()
{
    m_pages->hideWebview();
}

void CallCenterBridge::destroy()
{
    m_pages->destroy();
}

void CallCenterBridge::webLog(const QString& log)
{
    m_pages->webLog(log);
}
