#pragma once

#include <QMessageBox>

// Tells the user that the client changed version on the disk while it ran and
// must start again: one button restarts it. Shown when the loader refuses a
// library of another build.
class ZkUpdatedClientNotice : public QMessageBox
{
    Q_OBJECT

public:
    explicit ZkUpdatedClientNotice(QWidget* parent = nullptr);

    // The restart button was chosen (rather than the box closed).
    bool restartChosen() const;

private:
    QAbstractButton* m_restart;
};
