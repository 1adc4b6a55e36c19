#include "ui/widgets/ZkComboBox.h"

#include <QFrame>
#include <QWheelEvent>

ZkComboBox::ZkComboBox(QWidget* parent) : QComboBox(parent) {}

void ZkComboBox::wheelEvent(QWheelEvent* event)
{
    // Accepted, so a page around the box does not scroll either.
    event->accept();
}

void ZkComboBox::showPopup()
{
    QComboBox::showPopup();
    if (auto* container = findChild<QFrame*>())
        container->move(container->x(), container->y() + kPopupOffset);
}

void ZkComboBox::hidePopup()
{
    QComboBox::hidePopup();
}
