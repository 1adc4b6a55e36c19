#pragma once

#include <QWidget>

class QLabel;

// The notice that a recording finished and where it went; it hides itself
// three seconds after each show.
class recordFinishNotice : public QWidget
{
    Q_OBJECT

public:
    explicit recordFinishNotice(QWidget* parent = nullptr);

    void setDescription(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};
