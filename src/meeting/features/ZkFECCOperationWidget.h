#pragma once

#include <QWidget>

class ZkFECCButton;

// The round four-direction pad of far-end camera control. Every command of
// its buttons (and of the zoom buttons the dialog hands it) goes out through
// it, so that a movement still running when the target changes or the pad
// hides is stopped.
class ZkFECCOperationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZkFECCOperationWidget(QWidget* parent = nullptr);

    // Bit 0x2 enables left and right, 0x4 up and down.
    void setCapability(int flags, int targetId);
    void sendCommand(int command);
    ZkFECCButton* button(int direction) const;
    bool isMoving() const { return m_lastCommand >= 0; }

signals:
    void sigFeccOperation(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _stopRunning();

    ZkFECCButton* m_buttons[4] = {};
    int m_targetId = -1;
    // The last turn or step not yet followed by its stop; -1 for none.
    int m_lastCommand = -1;
};
