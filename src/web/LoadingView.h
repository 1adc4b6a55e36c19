#pragma once

#include <QPixmap>
#include <QWidget>

class QPropertyAnimation;

// A white panel with a turning icon that a web view lays over itself while a
// page loads. It follows its parent's size; the view places it.
class LoadingView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)

public:
    explicit LoadingView(QWidget* parent);
    ~LoadingView() override;

    void setIcon(const QString& path);
    void setIconSize(int width, int height);
    void setIconSize(QSize size) { setIconSize(size.width(), size.height()); }
    int rotation() const { return m_rotation; }
    void setRotation(int angle);
    void startLoading();
    // Hides at once; the animation stops a second later unless loading restarted.
    void stopLoading();
    bool isLoading() const { return !m_stopped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_rotation = 0;
    QPixmap* m_pixmap = nullptr;
    QString m_iconPath;
    int m_iconWidth = 32;
    int m_iconHeight = 32;
    QPropertyAnimation* m_animation = nullptr;
    bool m_stopped = false;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_halfIconWidth = 0;
    int m_halfIconHeight = 0;
};
