#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The white speech bubble the toolbar shows under the strip's network icon
// and security label.
class ShareMessageBox : public QWidget
{
    Q_OBJECT

public:
    explicit ShareMessageBox(QWidget* parent = nullptr);
    ~ShareMessageBox() override;

    void updateMessage(QString text);
    void moveTo(QPoint point);
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
    QVBoxLayout* m_layout;
    int m_arrowLeft = 10;
    int m_arrowWidth = 6;
    int m_arrowHeight = 6;
};
