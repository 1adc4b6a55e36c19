#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// One row of the media player's play list: the file name in a normal, hover
// or selected look, and a delete button while the mouse is over the row.
class ZkPlayerMediaItem : public QWidget
{
    Q_OBJECT

public:
    enum ItemState : int {
        Normal = 0,
        Hover = 1,
        Selected = 2,
    };

    explicit ZkPlayerMediaItem(QString name);
    ~ZkPlayerMediaItem() override;

    void updateItemState(ZkPlayerMediaItem::ItemState state);
    ItemState itemState() const { return m_state; }
    QString name() const { return m_name; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QPushButton* clearButton() const { return m_clearBtn; }
    QWidget* contentWidget() const { return m_contentWidget; }

signals:
    void deleteMedia(ZkPlayerMediaItem* item);

private slots:
    void on_clearBtn_pressed();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _applyState(int state);

    QHBoxLayout* m_containerLayout = nullptr;
    QWidget* m_contentWidget = nullptr;
    QHBoxLayout* m_contentLayout = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_clearBtn = nullptr;
    ItemState m_state = Normal;
    QString m_name;
    QString m_selectedText;
};
