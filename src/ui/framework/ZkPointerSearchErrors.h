#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

// When a modal window hides, Qt's X11 platform looks for the window now under
// the pointer by walking the window tree from the root with unchecked
// requests. With the pointer over the hiding window, the walk meets the window
// manager's frame of it, which the window manager destroys as it lets the
// window go: the server then answers the walk with BadWindow about that frame,
// and Qt would log it as the client's X error. This filter takes those answers
// and only those: errors about the client's own windows, or to any other
// request, still reach the log.
class ZkPointerSearchErrors : public QAbstractNativeEventFilter
{
public:
    // Once for the application, on an X11 session only.
    static void install();

    // Whether `error` (an X error event) is such an answer: BadWindow to
    // TranslateCoords about a window outside the client's resource range.
    static bool isForeignSearchError(const void* error, quint32 ownBase, quint32 ownMask);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    ZkPointerSearchErrors(quint32 ownBase, quint32 ownMask);

    quint32 m_ownBase;
    quint32 m_ownMask;
};
