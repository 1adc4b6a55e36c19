#pragma once

#include <QWidget>

class QLabel;

// Stands in for the floating share window's tile while the participant waits
// in the waiting room.
class SuspendWaitRoomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SuspendWaitRoomWidget(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }

private:
    QLabel* m_title;
    QLabel* m_description;
};
