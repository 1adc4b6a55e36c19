#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// A black page for a participant who shares content into the meeting: "已连接成功"
// (connected) with a start/stop sharing button. No window places it yet.
class ContentShareWidget : public QWidget
{
    Q_OBJECT

public:
    ContentShareWidget(std::function<void()> onShareClicked, QWidget* parent);

    // Sharing: a red stop button, the status hidden; else a blue start button
    // and the status shown. Ignored while the page is locked. Shows the page.
    void setShareStatus(bool sharing);
    // A locked page keeps its sharing state whatever setShareStatus says.
    void setLocked(bool locked) { m_locked = locked; }

    QLabel* statusLabel() const { return m_status; }
    QPushButton* shareButton() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_status = nullptr;
    QPushButton* m_button = nullptr;
    QLabel* m_background = nullptr;
    bool m_locked = false;
};
