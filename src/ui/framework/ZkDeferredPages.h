#pragma once

#include <QObject>
#include <QVector>

class QStackedWidget;
class QWidget;

// Pages of a stacked widget that join their window once it is on screen. A
// widget takes its window's style sheet when it joins the window and is
// polished when the window shows: the pages nobody sees at first need neither
// before then, and most never need either. The stack keeps its indices (a
// bare placeholder stands in for each page taken out), and the pages come back
// at once when one of them is made current.
class ZkDeferredPages : public QObject
{
    Q_OBJECT

public:
    // Makes `keep` current and takes every other page out of `stack`. Call it
    // before the window's style sheet is set.
    ZkDeferredPages(QStackedWidget* stack, int keep);
    // Pages still out have no parent: they go with this object.
    ~ZkDeferredPages() override;

    // Puts every page back in its place; does nothing once they are back.
    void restore();
    bool isRestored() const;

private:
    void _onCurrentChanged(int index);

    struct Entry
    {
        int index;
        QWidget* page;
        QWidget* placeholder;
    };
    QStackedWidget* m_stack;
    QVector<Entry> m_out;
};
