/*
 * Declares the hoster base that pairs a window with its own ZkFramelessHelper. A window class
 * inherits it next to QWidget, as ZkFramelessWidget does, and overrides the hooks it wants. The
 * helper pointer is the only state, shared with derived classes through m_helper and with other
 * callers through framelessHelper().
 */
#pragma once

#include "ui/framework/ZkFramelessHoster.h"

class ZkFramelessHelper;

// The hoster interface over one engine: the controls forward to it and the
// hooks do nothing until a window overrides them.
class ZkFramelessHosterWrapper : public ZkFramelessHoster
{
public:
    explicit ZkFramelessHosterWrapper(QWidget* parent);
    ~ZkFramelessHosterWrapper() override;

    // A copy would hold the same m_helper, and both destructors would then schedule one helper for
    // deletion.
    ZkFramelessHosterWrapper(const ZkFramelessHosterWrapper&) = delete;
    ZkFramelessHosterWrapper& operator=(const ZkFramelessHosterWrapper&) = delete;

    void setFramelessAttributes(ZkFL::FramelessAttributes attributes) override;
    void setFramelessAttribute(ZkFL::FramelessAttribute attribute, bool on) override;
    ZkFL::FramelessAttributes framelessAttributes() const override;
    bool testFramelessAttribute(ZkFL::FramelessAttribute attribute) const override;
    void setContentContainer(QWidget* container) override;
    void setBackgroundColor(const QColor& color) override;
    void setTitleBarColor(const QColor& color) override;
    void enableShadowEffect(bool on) override;
    void roundCorner(QWidget* w, ZkFL::RoundCornerDirects corners) const override;
    int shadowOffset() const override;
    void addExcludeItem(QWidget* w) override;
    void addExcludeItems(const QSet<QWidget*>& items) override;
    void removeExcludeItem(QWidget* w) override;
    void addIncludeItem(QWidget* w) override;
    void addIncludeItems(const QSet<QWidget*>& items) override;
    void removeIncludeItem(QWidget* w) override;
    void moveToScreenCenter(QScreen* screen) override;
    void onWindowStateChanged(Qt::WindowStates state) override;
    bool onDormancyStateChanged(bool dormant) override;
    bool isSystemDormancy() const override;
    QSize dormancySize() const override;
    QString readStyleSheet(const QString& path) const override;
    void setFramelessStyleSheet(const QString& path) override;
    // Has the same signature as QWidget::event, so a class deriving from both overrides the two
    // with a single function.
    bool event(QEvent* e) override;
    void setMoveEnable(bool on) override;
    void setResizeEnable(bool on) override;
    void setDblClickToMax(bool on) override;
    void onLogicalDotsPerInchChanged() override;
    void onScreenChanged(const QScreen* screen) override;
    void onTitleDoubleClicked(bool leftButton) override;
    void onScreenAdded(const QScreen* screen) override;
    void onScreenRemoved(const QScreen* screen) override;
    bool onScreenDisplayChanged(bool changed, QRect& rect) override;

    // Ownership stays with the wrapper: callers must not delete the helper or keep the pointer
    // past the window's life.
    ZkFramelessHelper* framelessHelper() const { return m_helper; }

protected:
    // Owned, and set once in the constructor. The forwarding methods use it without a null check,
    // so a derived class must not clear or replace it.
    ZkFramelessHelper* m_helper = nullptr;
};
