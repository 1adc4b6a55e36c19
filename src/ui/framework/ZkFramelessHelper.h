/*
 * Declares the per-window object that takes in a host's input and keeps the drag, resize and
 * effect data between events. Events come in through eventFilter, native messages through
 * nativeEvent, and the private handlers are split by kind of event. What is going on is held in
 * one bit mask, m_state, which outside code reads through state and testState. Hit tests on a
 * widget, resize geometry and style sheet text are static functions, so they work from their
 * arguments and need no instance. The host, title bar and content container are raw pointers that
 * start as null.
 */
#pragma once

#include "ui/framework/ZkFL.h"

#include <QColor>
#include <QCursor>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

class ILogPrinter;
class QMouseEvent;
class QScreen;
class QWidget;
class ZkFramelessHoster;

// The engine of one frameless window (its host): dragging by the title bar,
// resizing by the edges, double-click to maximise, drag to restore, the
// shadow or border effect, and keeping the window sane across screens, DPI
// changes and system sleep. It watches the host and the title bar with its
// event filter and reaches the window system only through IZkUiCompat.
class ZkFramelessHelper : public QObject
{
    Q_OBJECT

public:
    // Each value is a bit of its own, so several states can hold at once in the int m_state.
    // Pressed while moving is 0x8 | 0x4 = 0xC, and testing it for FS_Moving gives 0xC & 0x4 = 4,
    // which is true. A new state needs an unused bit; the next is 0x8000.
    enum FramelessState {
        FS_NoState = 0x0,
        FS_Disable = 0x1,
        FS_Resizing = 0x2,
        FS_Moving = 0x4,
        FS_Pressed = 0x8,
        FS_TestEdge = 0x10,
        FS_EnterSizeMoveScreenChanged = 0x20,
        FS_CallMoveFuncToScreenChanged = 0x40,
        FS_RestoreWindowByTitle = 0x80,
        FS_SystemOperate = 0x100,
        FS_FixedScreenChangedEffect = 0x200,
        FS_CombineWindowStartMove = 0x400,
        FS_SystemDormancy = 0x800,
        FS_SystemToScreenChanged = 0x1000,
        FS_WMFullScreenHasBorder = 0x2000,
        FS_FixedWindowFullScreen = 0x4000,
    };
    Q_ENUM(FramelessState)

    enum FramelessEffect {
        // These are plain numbers, not bits: RoundCorner (3) equals NoEffect | Border, so compare
        // with == or != and do not mask. NoEffect is 1, so a non-zero test does not mean that an
        // effect is set.
        NoEffect = 1,
        Border = 2,
        RoundCorner = 3,
    };
    Q_ENUM(FramelessEffect)

    // Edge mask of a resize; corners are sums.
    enum Edge {
        // Top left is 1 + 2 = 3 and bottom right is 4 + 8 = 12. Such sums are not enumerators,
        // which is why edges are passed around as int.
        EdgeTop = 1,
        EdgeLeft = 2,
        EdgeRight = 4,
        EdgeBottom = 8,
    };

    explicit ZkFramelessHelper(QObject* parent = nullptr);
    ~ZkFramelessHelper() override;

    // Hosting
    void setHoster(QWidget* w);
    QWidget* hoster() const { return m_hoster; }
    void setTitleBar(QWidget* w);
    QWidget* titleBar() const { return m_titleBar; }
    void setContentContainer(QWidget* w);
    // Only stores the value; no cursor, geometry or state is updated here.
    void setFramelessAttributes(ZkFL::FramelessAttributes attributes) { m_attributes = attributes; }
    ZkFL::FramelessAttributes framelessAttributes() const { return m_attributes; }
    void setMoveEnable(bool on);
    void setResizeEnable(bool on);
    void setDblClickToMax(bool on);
    void addExcludeItem(QWidget* w);
    void addExcludeItems(const QSet<QWidget*>& items);
    void removeExcludeItem(QWidget* w);
    void addIncludeItem(QWidget* w);
    void addIncludeItems(const QSet<QWidget*>& items);
    void removeIncludeItem(QWidget* w);

    int state() const { return m_state; }
    // FS_NoState has no bits, so asking for it gives false even when idle; compare state() with it
    // instead.
    bool testState(FramelessState flag) const { return (m_state & flag) != 0; }
    bool isResizable() const;
    bool isTestResizing() const;
    bool isMoving() const;
    bool isSupportSystemMove() const;
    void resetResizing();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Not an override, since QObject has no such virtual: Qt does not call it by itself, and
    // native messages have to be passed on to it.
    bool nativeEvent(const QByteArray& eventType, void* message, long* result);
    bool handleHosterEvent(const QEvent* event);

    // Title area
    bool hitTitleTest(const QPoint& globalPoint) const;
    static bool containsPos(const QWidget* w, const QPoint& globalPoint);
    // T must convert to QWidget for containsPos. QWidget is only forward declared here, so code
    // that instantiates this needs the full widget type.
    template <typename T>
    static bool anyContainsPos(const QSet<T*>& items, const QPoint& globalPoint)
    {
        // An empty set gives false. The null test cannot detect a deleted widget, so the set must
        // hold live pointers.
        for (const T* item : items) {
            // The null test has to come first, as the next check dereferences the item. Hidden
            // widgets are skipped, so they cannot claim a point they do not visibly cover.
            if (item && item->testAttribute(Qt::WA_WState_Visible) && containsPos(item, globalPoint))
                return true;
        }
        return false;
    }
    int testResizeEdge(const QPoint& globalPoint) const;
    static Qt::CursorShape cursorShapeForEdge(int edge);
    // Geometry the host gets when its edges in `edge` are dragged to p.
    static QRect resizedGeometry(const QRect& geometry, const QSize& minimumSize, int edge, const QPoint& p);
    // Left edge of a maximised window restored under the cursor, all in logical pixels.
    static int restoredLeft(int maximizedLeft, int deviceWidth, int normalWidth, int cursorX, int screenX);

    // Effect
    void enableShadowEffect(bool on);
    void refreshEffectState(bool on);
    void drawEffect() const;
    int shadowOffset() const;
    // Tells whether a kind of effect is chosen; isEffectOn reads a separate flag, so one does not
    // imply the other.
    bool isEffect() const { return m_effect != NoEffect; }
    bool isEffectOn() const { return m_effectOn; }
    FramelessEffect effect() const { return m_effect; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    void setTitleBarColor(const QColor& color) { m_titleBarColor = color; }
    void roundCorner(QWidget* w, ZkFL::RoundCornerDirects corners) const;
    static QString roundCornerStyleSheet(const QWidget* w, const QString& style, int radius,
                                         ZkFL::RoundCornerDirects corners);
    static int findStyleInsertIndex(const QString& style, const QString& key);
    static QString readStyleSheet(const QString& path);

    // Screens, DPI and sleep
    void initSignalSlots();
    void moveToScreenCenter(QScreen* screen);
    void fixWindowPosition();
    void fixMoveResizeFuncToScreen();
    void fixScreenChangedEffect(bool restore);
    void onScreenDisplayChanged();
    void onDormancyStateChanged(bool dormant);
    bool isSystemDormancy() const;
    QSize dormancySize() const { return m_dormancySize; }
    static void moveToFrameLessCenter(QWidget* w, QWidget* ref);
    static void moveToFrameLessWidgetPosition(QWidget* w, QWidget* ref, int position);

    // Static, so the printer is set for the class and not for one window.
    static void setLoginPrinter(ILogPrinter* printer);

public slots:
    void onLogicalDotsPerInchChanged();
    void onScreenChanged(QScreen* screen);

private:
    ZkFramelessHoster* _framelessHoster() const;
    // Takes an int so that an OR of several states can be passed without a cast.
    void _setState(int flags, bool on);
    static void _log(const QString& line);
    static void _nudgeResize(QWidget* w, const QSize& size);
    static void _shakeResize(QWidget* w, const QSize& size);

    void _handleWindowStateChange();
    void _handlePress(QMouseEvent* event);
    void _handleHover(QEvent* event);
    void _handleRelease(QEvent* event);
    void _handleShow();
    void _handleResize();
    void redefineCursor();
    void handleWindowResize(const QPoint& globalPoint);
    void handleWindowMove();

    bool handleTitleEvent(QEvent* event);
    void onTitleDoubleClick(bool leftButton);
    void restoreWindowStateByTitle(const QMouseEvent* event);

    void onScreenAdded(QScreen* screen);
    void onScreenRemoved(const QScreen* screen);
    void _connectDpiSignal(QScreen* screen);

    QWidget* m_hoster = nullptr;
    ZkFL::FramelessAttributes m_attributes;
    int m_state = FS_NoState;
    FramelessEffect m_effect = NoEffect;
    bool m_effectOn = false;
    QWidget* m_contentContainer = nullptr;
    QWidget* m_titleBar = nullptr;
    QRect m_pressGeometry;
    // The default is (0, 0), a valid screen point, so the value alone cannot show that no press
    // has happened.
    QPoint m_pressPos;
    QPoint m_titlePressPos;
    // A set holds a widget once however often it is inserted, so a single removal drops it.
    QSet<QWidget*> m_excludeItems;
    QSet<QWidget*> m_includeItems;
    QColor m_backgroundColor = Qt::white;
    double m_shadowWidth = 0;
    int m_cornerRadius = 0;
    QString m_titleBarStyleSheet;
    QString m_contentStyleSheet;
    // Default-constructed, so isValid() is false until a colour is assigned.
    QColor m_hosterWindowColor;
    QColor m_titleBarColor = Qt::transparent;
    QCursor m_savedCursor;
    QScreen* m_screen = nullptr;
    // Zero means no edge, as every Edge value is non-zero.
    int m_resizeEdge = 0;
    bool m_signalsConnected = false;
    // Negative sides make isValid() false, which keeps "no size" apart from a real size of 0 by 0.
    QSize m_dormancySize = QSize(-1, -1);
    bool m_intercept = false;
    QRect m_displayRect;
};
