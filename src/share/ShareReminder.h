#pragma once

#include <QWidget>

class QLabel;

// The unread-count badge at a toolbar button's corner. Style 1 (the more
// button) is a red circle; every other style is a plain small count.
class ShareReminder : public QWidget
{
    Q_OBJECT

public:
    ShareReminder(QWidget* parent, int style);

    void updateEnable(bool enabled);
    void updateNumber(unsigned int count);

    QWidget* body() const { return m_widget; }
    QLabel* label() const { return m_label; }
    bool isBadgeEnabled() const { return m_enabled; }

private:
    QWidget* m_widget;
    QLabel* m_label;
    int m_style;
    bool m_enabled = true;
};
