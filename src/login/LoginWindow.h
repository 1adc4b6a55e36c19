#pragma once

#include <QWidget>

// The client's first window. It picks up a wake-up event that arrived by launch
// URL before it existed and listens for the next one.
class LoginWindow : public QWidget
{
    Q_OBJECT

public:
    enum CreatType
    {
        StartUp = 0,
        AfterLogout = 1,
        AfterKickOut = 2,
    };

    explicit LoginWindow(CreatType type, QWidget* parent = nullptr);
    ~LoginWindow() override;

    CreatType creatType() const { return _type; }

signals:
    void sigAwakeReceived(int awakeType);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _onAwake(QEvent* event);

    CreatType _type;
};
