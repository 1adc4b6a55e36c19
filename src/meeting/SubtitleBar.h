#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class QLabel;
class ZkLabelTicker;

// The host's caption: a 50-pixel band over the video, at the top, middle or
// bottom, static or scrolling without end. Clicks pass through to the video.
class SubtitleBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 50;

    explicit SubtitleBar(QWidget* parent = nullptr);
    ~SubtitleBar() override;

    // position 0 top, 1 middle, 2 bottom (others keep the place); size 0, 1, 2
    // give 18, 22, 26 points.
    void startSubtitle(int position, bool scroll, int size, int width, int areaHeight, const QColor& textColour,
                       const QColor& backgroundColour, const QString& text, QPoint areaTopLeft);

public slots:
    void onTimeout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _restartScroll();

    QWidget* m_panel = nullptr;
    ZkLabelTicker* m_ticker = nullptr;
    QLabel* m_label = nullptr;
};
