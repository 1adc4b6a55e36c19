#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

// The host's reminder that people wait in the waiting room, with a button to
// look at them in the host console and one to stop the reminders.
class WaitingRoomBubbleView : public QFrame
{
    Q_OBJECT

public:
    explicit WaitingRoomBubbleView(QWidget* parent);

    void setupUI(int count, const QString& text);
    QString text() const;

signals:
    void sigCheckClicked();
    void sigNeverPromptClicked();
    void sigCloseClicked();

private:
    QLabel* m_label = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_neverPrompt = nullptr;
    QPushButton* m_close = nullptr;
};
