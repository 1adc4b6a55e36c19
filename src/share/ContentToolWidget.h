#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// A tag naming whose sharing is being watched, with a tool button. No window
// places it yet.
class ContentToolWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinWidth = 256;
    static constexpr int kMaxWidth = 356;

    explicit ContentToolWidget(QWidget* parent);

    // The caption names `name` (plain text), cut from its end so that the tag
    // is at most kMaxWidth wide.
    void setContentOwerName(const QString& name);
    QString caption() const;

signals:
    void sigtoolButtonClicked();

private:
    QLabel* m_title = nullptr;
    QPushButton* m_button = nullptr;
};
