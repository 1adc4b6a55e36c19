#pragma once

#include <QWidget>

namespace Ui {
class BaseTabBarTitleWidget;
}

// A tab's title: its text and, while selected, a short blue line under it.
class BaseTabBarTitleWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 50;

    BaseTabBarTitleWidget(QWidget* parent, const QString& title);
    ~BaseTabBarTitleWidget() override;

    void setSelected(bool selected);
    void setTitle(const QString& title);
    Ui::BaseTabBarTitleWidget* form() const { return ui; }

private:
    void _fixWidth();

    Ui::BaseTabBarTitleWidget* ui = nullptr;
};
