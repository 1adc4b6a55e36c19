#pragma once

#include "video/ZkVideoRender.h"

#include <QLabel>
#include <QTimer>

// A tile's painter renderer: every 40 ms while visible it pulls the newest
// ARGB frame of its source and paints it across the label's height.
class YUVDisplayLabel : public QLabel, public ZkVideoRender
{
    Q_OBJECT

public:
    explicit YUVDisplayLabel(QWidget* parent = nullptr);
    ~YUVDisplayLabel() override;

    void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) override;

    QString sourceId() const { return m_sourceId; }
    bool isPolling() const { return m_timer->isActive(); }

public slots:
    void onTimeOutEvent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _releaseBuffer();

    QString m_sourceId;
    bool m_isContent = false;
    int m_infoWidth = 0;
    int m_infoHeight = 0;
    QTimer* m_timer = nullptr;
    // The SDK's buffer, ours from the pull until the next tick.
    unsigned char* m_buffer = nullptr;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_rotation = 0;
};
