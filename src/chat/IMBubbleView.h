#pragma once

#include <QStringList>
#include <QWidget>

namespace Ui {
class IMBubbleView;
}

// The speech bubble that shows an arriving chat message over the chat button;
// a click asks for the chat. It also knows the chat's emoticon codes.
class IMBubbleView : public QWidget
{
    Q_OBJECT

public:
    explicit IMBubbleView(QWidget* parent = nullptr);
    ~IMBubbleView() override;

    void setNameString(const QString& name);
    void setTargetNameString(const QString& text);
    void setMessageString(const QString& text);
    QStringList getFaceList() const;
    // The left edge that puts the arrow's tip at x.
    float translateX(float x) const;
    float getXDependingOnArrow(const QWidget* widget) const;

    Ui::IMBubbleView* form() const { return ui; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Ui::IMBubbleView* ui = nullptr;
};
