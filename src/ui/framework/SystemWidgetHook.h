#pragma once

#include <QAbstractNativeEventFilter>
#include <QSet>
#include <QTimer>
#include <QWidget>

class SystemWidgetHookDelegate;

// Follows the desktop's top-level windows while registered (X11): the
// window manager's list of managed windows, and the titles of those windows.
// Changes that come together are told to the delegate once, on the next turn
// of the event loop; a change of the list first, since a reload for it takes
// the titles too. A widget that is never shown.
// Fault mended: a hook that registers nothing and never tells its delegate
// leaves the share chooser with the windows of its first opening for the
// whole meeting: a window opened later can never be shared, and a closed one
// stays offered.
class SystemWidgetHook : public QWidget, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit SystemWidgetHook(SystemWidgetHookDelegate* delegate, QWidget* parent = nullptr);
    ~SystemWidgetHook() override;

    // The caller's native window id: X11 lists the whole desktop from the
    // root window, so the id names nothing further here.
    void registerHook(unsigned long long);
    void unregisterHook();
    bool isRegistered() const { return m_registered; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    // The managed windows as the window manager lists them now.
    QSet<quint64> _listedWindows() const;
    // Asks for property changes of the windows not yet watched.
    void _watch(const QSet<quint64>& windows);
    void _tell();

    SystemWidgetHookDelegate* m_delegate;
    bool m_registered = false;
    QSet<quint64> m_windows;
    QSet<quint64> m_watched;
    bool m_listChanged = false;
    bool m_titleChanged = false;
    QTimer m_tellTimer;
    unsigned long m_root = 0;
    unsigned long m_clientList = 0;
    unsigned long m_stackingList = 0;
    unsigned long m_name = 0;
    unsigned long m_netName = 0;
};
