#pragma once

#include <QWidget>

class QGridLayout;

// The transparent layer above a tile's video: every overlay lies in its one
// cell, later ones above earlier ones.
class ZkVideoCoverProxyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZkVideoCoverProxyWidget(QWidget* parent = nullptr);

    void addWidget(QWidget* widget, Qt::Alignment alignment);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGridLayout* m_layout = nullptr;
};
