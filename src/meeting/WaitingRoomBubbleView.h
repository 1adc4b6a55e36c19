#pragma once

#include <QWidget>

class Ui_WaitingRoomBubbleView;

// The host's reminder that people wait in the waiting room: a speech bubble
// whose painted arrow points down at the tool bar, with a button to look at
// the waiting list, one to stop the reminders and a close cross. Each button
// closes the bubble.
class WaitingRoomBubbleView : public QWidget
{
    Q_OBJECT

public:
    explicit WaitingRoomBubbleView(QWidget* parent);
    ~WaitingRoomBubbleView() override;

    void setupUI(int count, const QString& text);
    // The left edge that puts the arrow's tip over targetX.
    Q_INVOKABLE float translateX(float targetX) const;
    float getXDependingOnArrow(const QWidget* widget) const;

signals:
    void sigNeverPromptBtnClicked();
    void sigCheckBtnClicked();
    void sigCloseBtnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_WaitingRoomBubbleView* m_ui;
};
