#pragma once

#include <QWidget>

class QTimer;
class Ui_ZkMeetingBubbleView;

// A small speech bubble over the tool bar: a line with a count in blue, a
// button of the caller's, "do not remind again" and a close cross; it may
// hide itself after a while.
class ZkMeetingBubbleView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumHeight = 80;
    static constexpr int kMinimumWidth = 200;

    explicit ZkMeetingBubbleView(QWidget* parent);
    ~ZkMeetingBubbleView() override;

    void setupUi(int count, const QString& text, const QString& buttonText);
    void setAutoHiddenTimeout(int ms) { m_autoHideMs = ms; }
    void show();
    void hide();
    void reset() const;
    bool isPromptVisible() const { return m_neverRemind; }
    // The left edge that puts the arrow's tip over targetX, and over a widget's centre.
    static double translateX(double targetX);
    static double getXDependingOnArrow(const QWidget* widget);
    QTimer* hideTimer() const { return m_hideTimer; }

signals:
    void sigNeverPromptBtnClicked();
    void sigCheckBtnClicked();
    void sigCloseBtnClicked();

public slots:
    void on_btn_never_prompt_clicked();
    void on_btn_view_clicked();
    void on_wrb_btn_close_clicked();
    void onTimeout();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _refresh();

    Ui_ZkMeetingBubbleView* m_ui = nullptr;
    QTimer* m_hideTimer = nullptr;
    bool m_neverRemind = false;
    int m_autoHideMs = -1;
    QString m_text;
    int m_count = 0;
    QString m_buttonText;
};
