#pragma once

#include "meeting/InoutReminderView.h"
#include "meeting/MeetingNotifyWidget.h"

#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QTextDocument>

// What the notification strip shows, read from its widgets the way a user
// reads the screen: the notices in its top row and the reminder lines.
namespace NoticeStripView {

// The notice items of the top row, top to bottom.
inline QList<QWidget*> items(const MeetingNotifyWidget* strip)
{
    QList<QWidget*> found;
    const auto* notices = strip->findChild<QLayout*>(QStringLiteral("noticeLayout"));
    for (int i = 0; notices && i < notices->count(); ++i) {
        if (QWidget* item = notices->itemAt(i)->widget())
            found.append(item);
    }
    return found;
}

// The label text of every notice, top to bottom.
inline QStringList texts(const MeetingNotifyWidget* strip)
{
    QStringList shown;
    for (QWidget* item : items(strip)) {
        if (auto* label = item->findChild<QLabel*>())
            shown.append(label->text());
    }
    return shown;
}

// The first notice whose label contains text; null when the strip shows none.
inline QWidget* item(const MeetingNotifyWidget* strip, const QString& text)
{
    for (QWidget* item : items(strip)) {
        auto* label = item->findChild<QLabel*>();
        if (label && label->text().contains(text))
            return item;
    }
    return nullptr;
}

inline bool shows(const MeetingNotifyWidget* strip, const QString& text)
{
    return item(strip, text) != nullptr;
}

// The strip's join and leave reminders; null before the first one.
inline InoutReminderView* reminders(const MeetingNotifyWidget* strip)
{
    return strip->findChild<InoutReminderView*>();
}

// The reminder lines on show, top to bottom, as plain text without the
// invisible isolate marks round the name.
inline QStringList reminderLines(const InoutReminderView* view)
{
    QStringList lines;
    for (int row = 1; row <= 4; ++row) {
        auto* holder = view->findChild<QWidget*>(QStringLiteral("widget_%1").arg(row));
        auto* label = view->findChild<QLabel*>(QStringLiteral("lb_%1").arg(row));
        if (!holder || !label || !holder->isVisibleTo(view))
            continue;
        QTextDocument line;
        line.setHtml(label->text());
        QString text = line.toPlainText();
        text.remove(QChar(0x2068)).remove(QChar(0x2069));
        lines.append(text);
    }
    return lines;
}

} // namespace NoticeStripView
