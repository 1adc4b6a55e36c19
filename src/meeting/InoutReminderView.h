/*
 * Declares a foldable reminder panel whose lines are kept both as data and in the labels of the
 * form.
 */
#pragma once

#include "ui/framework/BaseWidget.h"

#include <QVector>

class QLabel;
class QTimer;

namespace Ui {
class InoutReminderView;
}

// Who joined or left: up to four lines, newest last, gone 10 s after the
// last reminder or click.
class InoutReminderView : public BaseWidget
{
    Q_OBJECT

public:
    explicit InoutReminderView(QWidget* parent);
    ~InoutReminderView() override;

    // Adds one line; it goes through refreshReminder, so the hide timer starts anew.
    void loadInoutData(const QString& name, const QString& kind);
    void refreshReminder();
    void showHideAction();
    void reset();

signals:
    void sigShowHideAction(bool isShow);

public slots:
    void onInoutTimerEvent();

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct InoutReminder
    {
        // Fixed label width in pixels, kept so that a line moving up a row needs no new measuring.
        int width = 0;
        // Rich text, the name already escaped.
        QString text;
    };

    void _buildLine(QWidget* row, QLabel* label, const QString& name, const QString& suffix);
    void _collapsedLook();
    QWidget* _row(int index) const;
    QLabel* _label(int index) const;

    Ui::InoutReminderView* m_ui;
    bool m_expanded = true;
    // Oldest first; entry i belongs to row i.
    QVector<InoutReminder> m_lines;
    QTimer* m_timer = nullptr;
};
