#pragma once

#include "share/ShareAnnotationDelegate.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QPointer>
#include <QRect>

class QLabel;
class ShareToolbar;

// 0 sharing, 1 paused; any other value paints the paused colour.
using ShareItemFocusState = int;

// The transparent frame round a shared screen or region: blue while sharing,
// amber while paused. In region mode it is the region: it takes the pointer
// only in its thick top strip, by which it is moved and resized, and reports
// its inner rectangle after each move.
class ShareItemFocusWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kSideInset = 6;
    static constexpr int kRegionTopInset = 24;
    static constexpr int kRegionStrip = 48;
    static constexpr int kFramePen = 12;

    ShareItemFocusWidget(QWidget* parent, bool regionMode, bool appShare);
    ~ShareItemFocusWidget() override;

    // Installed once by the application; frames made before it have no controller.
    static void setAnnotationFactory(ShareAnnotationFactory factory);

    void updateState(ShareItemFocusState state);
    void nextResponseWidget(ShareToolbar* toolbar);
    void setContentOnHoldTips(const QString& name, const QString& suffix);
    void hideContentOnHoldTips();

    Q_INVOKABLE static QRect defaultPosition();
    Q_INVOKABLE static QRect defauleRegion();

    ShareAnnotationDelegate* annotation() const { return m_annotation; }
    ShareItemFocusState state() const { return m_state; }
    bool isRegionMode() const { return m_regionMode; }
    bool isDragging() const { return m_dragging; }
    QLabel* contentOnHoldLabel() const { return m_holdLabel; }
    // The inner rectangle the region report carries, at the frame's ratio.
    QRect reportedRect() const;
    QColor borderColour() const;
    // The frame's border ring, `top` pixels thick at the top and kSideInset elsewhere.
    QRegion border(int top) const;
    bool isShaped() const { return m_shaped; }

signals:
    void focusWidgetRectDidChanged(QString monitor, QRect rect);
    void focusWidgetWillMove();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void onLogicalDotsPerInchChanged() override;
    bool onScreenDisplayChanged(bool changed, QRect& rect) override;

private:
    void _reportRegion(bool moveLayer);
    void _updateMask();

    ShareAnnotationDelegate* m_annotation = nullptr;
    bool m_appShare;
    bool m_regionMode;
    bool m_dragging = false;
    // Without a compositor the window is cut to its border.
    bool m_shaped = false;
    ShareItemFocusState m_state = 0;
    QPointer<ShareToolbar> m_next;
    QLabel* m_holdLabel = nullptr;
};
