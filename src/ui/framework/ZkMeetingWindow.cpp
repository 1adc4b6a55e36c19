#include "ui/framework/ZkMeetingWindow.h"

#include "ui/framework/ZkFeatureLibrary.h"

namespace {
using Factory = ZkMeetingWindow* (*)(bool contentOnly, QWidget* parent);
} // namespace

ZkMeetingWindow* ZkMeetingWindow::create(bool contentOnly, QWidget* parent)
{
    // The meeting window's library, with sharing, chat and the media modules
    // it needs, loads with the first meeting. Not a function-local static: a
    // refused library's notice runs an event loop, and a second meeting asked
    // for from there re-entered the static's initialisation and hung the
    // client for good.
    static Factory factory = nullptr;
    if (!factory)
        factory = reinterpret_cast<Factory>(ZkFeatureLibrary::resolve("libzk_meeting.so", "zkCreateMeetingWindow"));
    return factory(contentOnly, parent);
}

ZkMeetingWindow::ZkMeetingWindow(QWidget* parent)
    : BaseFramelessWidget(parent)
{
}
