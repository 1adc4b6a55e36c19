#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// A hint bubble: a frameless tool window with a light rounded box and a small
// arrow under it that points at what it explains. The owner sets the text,
// places it and shows or hides it.
class ZkBubbleWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kArrowWidth = 15;
    static constexpr int kArrowHeight = 10;

    // The text and arrowOnTop are accepted for the callers' sake; the arrow is
    // always below and setText gives the real text.
    ZkBubbleWidget(QString text = QString(), QWidget* parent = nullptr, bool arrowOnTop = false);

    void setText(QString text);
    void setStartPos(int startPos) { m_startPos = startPos; }
    void setSingleLine(bool singleLine);

    int startPos() const { return m_startPos; }
    QLabel* textLabel() const { return m_label; }
    QFrame* contentFrame() const { return m_frame; }
    // The arrow's three corners for the current size and start position.
    QPolygon arrowPolygon() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_startPos = 0;
    QGridLayout* m_grid = nullptr;
    QFrame* m_frame = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    QLabel* m_label = nullptr;
    bool m_singleLine = false;
    bool m_arrowOnTop = false;
};
