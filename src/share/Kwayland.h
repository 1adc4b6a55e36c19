#pragma once

#include <QObject>

// Screen capture on Wayland desktops, created by the SDK adaptor when the
// session runs on Wayland. A new object captures nothing until asked to.
class Kwayland : public QObject
{
    Q_OBJECT

public:
    explicit Kwayland(QObject* parent = nullptr);
    ~Kwayland() override;

    bool isCapturing() const { return m_capturing; }
    // While paused, received screen buffers are not handed on.
    bool isPaused() const { return m_paused; }

private:
    bool m_capturing = false;
    bool m_paused = false;
};
