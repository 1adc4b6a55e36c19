#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Calls back when a widget on screen takes a width it did not have at the last
// call: text broken into lines by hand to a label's width is broken again once
// the label has its real width. A page nobody has opened has no width yet, and
// the window's own width can change.
class LoginWidthWatcher : public QObject
{
public:
    LoginWidthWatcher(QWidget* widget, std::function<void()> onNewWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget;
    std::function<void()> m_onNewWidth;
    int m_width = -1;
};
