#pragma once

#include "ui/framework/BaseWidget.h"

class QLabel;

// A white tip bubble whose arrow points up at an indicator of the title bar.
class MeetingTipsView : public BaseWidget
{
    Q_OBJECT

public:
    explicit MeetingTipsView(QWidget* parent = nullptr);

    void setTips(const QString& tips);
    // The x that puts the arrow's tip over the widget's horizontal centre.
    qreal getXDependingOnArrow(const QWidget* widget) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static qreal translateX(float x) { return x - 12 - 6; }

    QWidget* m_container;
    QLabel* m_label;
};
