#pragma once

#include <QComboBox>

// A combo box that the mouse wheel never changes and whose list opens a few
// pixels below Qt's place.
class ZkComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kPopupOffset = 4;

    explicit ZkComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
