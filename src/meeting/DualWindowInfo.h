#pragma once

#include <QPointer>
#include <QString>

class DualWindow;
class QScreen;

// One extra window and what it shows.
struct DualWindowInfo
{
    QScreen* screen = nullptr;
    QPointer<DualWindow> window;
    // Empty while the window shows nothing.
    QString callUri;
    QString sourceId;
    bool content = false;
    QString secondCallUri;
    // The window's native id as decimal text, as the streams name it.
    QString windowId;
};
