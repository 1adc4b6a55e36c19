#pragma once

#include "ui/framework/ZkFramelessHosterWrapper.h"

#include <QDialog>

// Host of the client's dialogs: movable, with the effect, not resizable and
// pinned to its size when first shown. Its show operations stay with Qt.
class ZkFramelessDialog : public QDialog, public ZkFramelessHosterWrapper
{
public:
    explicit ZkFramelessDialog(QWidget* parent = nullptr);
    ~ZkFramelessDialog() override;

    int exec() override;

    virtual void setTitleBar(QWidget* titleBar) override;
    virtual void setFramelessStyleSheet(const QString& path) override;
    virtual void showMinimized() override;
    virtual void showMaximized() override;
    virtual void showNormal() override;
    virtual void showFullScreen() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
};
