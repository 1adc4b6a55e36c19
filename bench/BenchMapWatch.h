#pragma once

// What the start-up benches share: a clock and a watch on the display for
// newly mapped top-level windows.

#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <set>
#include <xcb/xcb.h>

inline double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Reports every window mapped at the top of the display's window tree (with a
// reparenting window manager, the frame of a new window).
class MapWatch
{
public:
    bool open()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        return true;
    }

    ~MapWatch()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            _note(event);
        m_mapped.clear();
    }

    // Waits for the next window mapped; false at the deadline.
    bool waitForMap(double deadlineMs)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                if (_note(event))
                    return true;
            }
            const double left = deadlineMs - nowMs();
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return false;
            pollfd watched{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&watched, 1, int(left) + 1);
        }
    }

    // Follows the windows until the deadline; how many of those mapped since
    // the last drain are still mapped then.
    int mappedAt(double deadlineMs)
    {
        while (waitForMap(deadlineMs)) {
        }
        return int(m_mapped.size());
    }

private:
    // Takes the event; true when it maps a window.
    bool _note(xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY)
            m_mapped.insert(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        else if (type == XCB_UNMAP_NOTIFY)
            m_mapped.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window);
        else if (type == XCB_DESTROY_NOTIFY)
            m_mapped.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
        free(event);
        return type == XCB_MAP_NOTIFY;
    }

    xcb_connection_t* m_connection = nullptr;
    std::set<xcb_window_t> m_mapped;
};
