#include "home/ConfJoinDialogBase.h"

#include "home/HomeResources.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>

ConfJoinDialogBase::ConfJoinDialogBase(QWidget* parent)
    : FramelessDialog(parent, true, false)
{
    HomeResources::ensureLoaded();
    // The base would centre on the screen; these dialogs live inside the home window.
    setMoveToCenterWhenVisible(false);
}

void ConfJoinDialogBase::_applyLook(QWidget* card, const QString& styleSheet)
{
    // Frameless alone: with a parent the dialog becomes a child widget of it.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(readStyleSheet(styleSheet));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    card->setGraphicsEffect(shadow);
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
    raise();
}
