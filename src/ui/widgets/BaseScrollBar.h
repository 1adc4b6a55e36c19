#pragma once

#include <QPointer>
#include <QWidget>

class QListView;
class QPushButton;
class QSlider;

// A narrow scroll bar (up button, slider, down button) laid over a list
// view's right edge and kept in step with the view's own scroll bar.
class BaseScrollBar : public QWidget
{
    Q_OBJECT

public:
    explicit BaseScrollBar(QWidget* parent = nullptr);

    void bindListView(QListView* view);
    static QString readStyleSheet(const QString& path);

    QSlider* slider() const { return m_slider; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }

private slots:
    void on_up_bt_clicked();
    void on_down_bt_clicked();
    void on_down_bt_released();
    void on_up_bt_released();
    void on_down_bt_pressed();
    void on_up_bt_pressed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _fitToView();

    QPushButton* m_up = nullptr;
    QSlider* m_slider = nullptr;
    QPushButton* m_down = nullptr;
    QPointer<QListView> m_view;
};
