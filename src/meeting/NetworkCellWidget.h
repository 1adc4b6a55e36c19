#pragma once

#include <QWidget>

class QLabel;

// A bordered label, one per cell of the network statistics table. Neighbouring
// cells draw each shared edge once: the border kind says which edges a cell owns.
class NetworkCellWidget : public QWidget
{
    Q_OBJECT

public:
    enum borderType
    {
        HeaderFirst = 0,
        HeaderOther = 1,
        RowFirst = 2,
        RowOther = 3,
        NoBorder = 4,
    };

    NetworkCellWidget(QWidget* parent, borderType border, bool centred);

    void setText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label = nullptr;
};
