#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QListWidget;

// A drop-down list of strings with a rounded border and a soft shadow that
// reports the pressed row. The owner places, shows and hides it.
class BasePullWidget : public QWidget
{
    Q_OBJECT

public:
    BasePullWidget(QWidget* parent, QList<QString>* items);

    QListWidget* list() const { return m_list; }

signals:
    void listClicked(int index);

private:
    QFrame* m_frame = nullptr;
    QListWidget* m_list = nullptr;
};
