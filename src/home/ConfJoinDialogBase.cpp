#include "home/ConfJoinDialogBase.h"

#include "home/HomeResources.h"


ConfJoinDialogBase::ConfJoinDialogBase(QWidget* parent)
    : FramelessDialog(parent, true, false)
{
    HomeResources::ensureLoaded();
    // The base would centre on the screen; these dialogs live inside the home window.
    setMoveToCenterWhenVisible(false);
}

void ConfJoinDialogBase::_applyLook(QWidget* card, const QString& styleSheet)
{
    Q_UNUSED(card)
    // Frameless alone: with a parent the dialog becomes a child widget of it.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(readStyleSheet(styleSheet));
    centerOnResize = true;
}

void ConfJoinDialogBase::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void ConfJoinDialogBase::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    center(nullptr);
}
