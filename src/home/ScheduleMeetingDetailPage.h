#pragma once

#include <QUrl>

class QWidget;

// Opens a reminder's detail page in the compact web window over the home
// window's content; the window deletes itself when closed.
class ScheduleMeetingDetailPage
{
public:
    static QWidget* open(QWidget* over, const QUrl& address);
    // Makes the reminders offer their details through open().
    static void install();
};
