/*
 * Sets the contract through which a host can be driven without knowing its concrete class. It
 * holds no data, and everything but the destructor is pure virtual, so a host must implement it
 * all before it can be created. The interface does not derive from QWidget, so dynamic_cast is
 * what leads from a widget pointer to it, giving null when the widget's class does not implement
 * it.
 */
#pragma once

#include "ui/framework/ZkFL.h"

#include <QColor>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

class QEvent;
class QScreen;
class QWidget;

// What a frameless window offers: the controls of its frame, and the hooks
// through which the engine tells it about double-clicks, state and screen
// changes and sleep. The engine finds it by a dynamic cast of its host.
class ZkFramelessHoster
{
public:
    virtual void setFramelessAttributes(ZkFL::FramelessAttributes attributes) = 0;
    virtual void setFramelessAttribute(ZkFL::FramelessAttribute attribute, bool on) = 0;
    virtual ZkFL::FramelessAttributes framelessAttributes() const = 0;
    virtual bool testFramelessAttribute(ZkFL::FramelessAttribute attribute) const = 0;
    virtual void setTitleBar(QWidget* titleBar) = 0;
    virtual void setContentContainer(QWidget* container) = 0;
    virtual void setBackgroundColor(const QColor& color) = 0;
    virtual void setTitleBarColor(const QColor& color) = 0;
    virtual void enableShadowEffect(bool on) = 0;
    virtual void roundCorner(QWidget* w, ZkFL::RoundCornerDirects corners) const = 0;
    virtual int shadowOffset() const = 0;
    virtual void addExcludeItem(QWidget* w) = 0;
    virtual void addExcludeItems(const QSet<QWidget*>& items) = 0;
    virtual void removeExcludeItem(QWidget* w) = 0;
    virtual void addIncludeItem(QWidget* w) = 0;
    virtual void addIncludeItems(const QSet<QWidget*>& items) = 0;
    virtual void removeIncludeItem(QWidget* w) = 0;
    virtual void moveToScreenCenter(QScreen* screen) = 0;
    virtual void onWindowStateChanged(Qt::WindowStates state) = 0;
    virtual bool onDormancyStateChanged(bool dormant) = 0;
    virtual bool isSystemDormancy() const = 0;
    virtual QSize dormancySize() const = 0;
    virtual QString readStyleSheet(const QString& path) const = 0;
    virtual void setFramelessStyleSheet(const QString& path) = 0;
    // Has the signature of QWidget::event, so in a class that derives from both, one function
    // overrides both.
    virtual bool event(QEvent* e) = 0;
    // QWidget's own show functions are not virtual and do not satisfy these four; the host must
    // define them. A call through a QWidget pointer runs Qt's version and bypasses the host's.
    virtual void showMinimized() = 0;
    virtual void showMaximized() = 0;
    virtual void showNormal() = 0;
    virtual void showFullScreen() = 0;
    virtual void setMoveEnable(bool on) = 0;
    virtual void setResizeEnable(bool on) = 0;
    virtual void setDblClickToMax(bool on) = 0;
    virtual void onLogicalDotsPerInchChanged() = 0;
    virtual void onScreenChanged(const QScreen* screen) = 0;
    virtual void onTitleDoubleClicked(bool leftButton) = 0;
    virtual void onScreenAdded(const QScreen* screen) = 0;
    virtual void onScreenRemoved(const QScreen* screen) = 0;
    // The rectangle is a non-const reference, so an implementation can change the caller's copy.
    virtual bool onScreenDisplayChanged(bool changed, QRect& rect) = 0;
    virtual ~ZkFramelessHoster() = default;
};
