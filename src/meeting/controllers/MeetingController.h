#pragma once

#include <QObject>

class KorvSdkAdaptor;
class MeetingConcerns;
class MeetingWindow;
struct MeetingCallContext;
namespace Ui {
class MeetingWindow;
}

// One concern of the meeting window: its state and its rules, owned by the
// window. A controller reaches the rest of the meeting only through the
// window's operations and what the concerns carry between them, never into
// another controller. A QObject, so that the connections a controller makes
// end with it.
class MeetingController : public QObject
{
public:
    explicit MeetingController(MeetingWindow& window);

protected:
    MeetingWindow& window() const { return m_window; }
    Ui::MeetingWindow* ui() const;
    KorvSdkAdaptor* sdk() const;
    MeetingCallContext& call() const;
    MeetingConcerns& concerns() const;

private:
    MeetingWindow& m_window;
};
