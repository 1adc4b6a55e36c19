#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;

// One toast box: a child widget of the window it is shown over, sized to its
// text, placed at the top, centre or bottom of that window and re-placed when
// the window moves.
class ZkToastDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaximumWidth = 420;

    ZkToastDialog(QWidget* parent, const QString& labelStyle, bool hasIcon);
    ~ZkToastDialog() override;

    // The dark plain toast, centred; level 1 and 2 leave the box unstyled.
    void show(int level, const QString& text);
    void showCustomToast(const QString& text, int position, const QString& textColor,
                         const QString& backgroundColor, bool fitText, const QString& icon, const QPoint& point);

    int position() const { return m_position; }
    QLabel* label() const { return m_label; }
    // How wide the text may be over this parent before it wraps.
    static int availableTextWidth(int parentWidth);

signals:
    void dialogDestory();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _place(int position, const QPoint& point);
    void _watchAndShow();
    QWidget* _watchedWidget() const;

    QLabel* m_label = nullptr;
    int m_position = 1;
    QPointer<QWidget> m_watched;
};
