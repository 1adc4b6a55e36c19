#pragma once

#include "ui/framework/BaseWidget.h"

class QToolButton;

class Ui_paint_toolbar_color
{
public:
    QToolButton* bt_yellow = nullptr;
    QToolButton* bt_black = nullptr;
    QToolButton* bt_blue = nullptr;
    QToolButton* bt_red = nullptr;

    void setupUi(QWidget* form);
};

// The four-colour popup of both drawing tool bars; it only reports which
// button was clicked, each tool bar maps the number to its own colour.
class paint_toolbar_color : public BaseWidget
{
    Q_OBJECT

public:
    explicit paint_toolbar_color(QWidget* parent = nullptr);
    ~paint_toolbar_color() override;

    QToolButton* colorButton(int num) const;

signals:
    // 1 black, 2 blue, 3 red, 4 yellow.
    void sendColorNum(int num);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_paint_toolbar_color* ui;
};
