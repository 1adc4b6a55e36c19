#pragma once

#include <QWidget>

// Base of the pages of the home and settings windows' page stacks.
class BasePagerWidget : public QWidget
{
public:
    explicit BasePagerWidget(QWidget* parent = nullptr);

    // The pages' common contract for being shown or left.
    virtual void onPagerStateChanged(bool active) = 0;

    QString readStyleSheet(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
};
