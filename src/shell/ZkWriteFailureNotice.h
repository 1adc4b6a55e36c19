#pragma once

#include <QObject>
#include <QString>

class ZkDialog;

// Tells the user, in a dialog over the window in front of them, what the
// client could not write and why (ZkWriteFailure): once per kind and run,
// those reported before it existed included.
class ZkWriteFailureNotice : public QObject
{
    Q_OBJECT

public:
    explicit ZkWriteFailureNotice(QObject* parent = nullptr);

    // The dialog shown last, else null (for tests).
    ZkDialog* lastNotice() const { return m_last; }

private:
    void _show(const QString& notice);

    ZkDialog* m_last = nullptr;
};
