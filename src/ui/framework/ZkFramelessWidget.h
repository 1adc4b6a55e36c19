#pragma once

#include "ui/framework/ZkFramelessHosterWrapper.h"

#include <QWidget>

// Host of the client's frameless top-level windows. It becomes frameless at
// setTitleBar; maximise, minimise and full screen go to the window manager.
class ZkFramelessWidget : public QWidget, public ZkFramelessHosterWrapper
{
    Q_OBJECT

public:
    explicit ZkFramelessWidget(QWidget* parent = nullptr);
    ~ZkFramelessWidget() override;

    virtual void setTitleBar(QWidget* titleBar) override;
    virtual void setFramelessStyleSheet(const QString& path) override;

    int contentWidth() const;
    int contentHeight() const;
    void activateWindow();
    bool isTestResizing() const;
    bool isMoving() const;

public slots:
    virtual void showMinimized() override;
    virtual void showMaximized() override;
    virtual void showNormal() override;
    virtual void showFullScreen() override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
};
