#pragma once

#include <QObject>
#include <QString>

class QLabel;

// One line of a label that shows a name or title another person chose,
// with the client's own words before or after it. The name is elided to the
// width the label is given, the words around it never; and the label asks
// for no width of its own, so that no name, however long, widens its window
// or pushes its buttons off screen.
class ZkElidedName : public QObject
{
    Q_OBJECT

public:
    // Shows the name in the label from now on, elided again as it resizes.
    static void show(QLabel* label, const QString& name, const QString& before = QString(),
                     const QString& after = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ZkElidedName(QLabel* label);
    void _apply();

    QLabel* m_label;
    QString m_name;
    QString m_before;
    QString m_after;
};
