#pragma once

#include <QDialog>

class QLabel;

// The older toast's window: a frameless top-level dialog that shows one line
// of white text on the colour its owner chooses, without taking the focus.
class ToastDlg : public QDialog
{
public:
    ToastDlg();

    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_label = nullptr;
};
