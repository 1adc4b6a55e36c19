#pragma once

#include <QBasicTimer>
#include <QObject>
#include <memory>

class ToastDlg;

// The older toast service: one process-wide top-level notice whose colour
// says the level and which hides itself after 2.5 s. ZkToast is the one the
// windows use; this stays for code that still calls it.
class Toast : public QObject
{
public:
    enum Level
    {
        Info = 0,
        Notice = 1,
        Error = 2,
    };

    static Toast& instance();

    void show(Level level, const QString& text);
    ToastDlg* dialog() const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    Toast();
    ~Toast() override;

    std::unique_ptr<ToastDlg> m_dialog;
    QBasicTimer m_timer;
};
