#pragma once

#include <QFlags>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace ZkCW {
enum ContainerAttribute
{
    ContainerDefault = 1,
    // The container stays hidden while the host's window is minimised and
    // comes back when the window returns to its normal state.
    FollowWindowMinimized = 4,
    // A z-order change of a listed widget raises the container.
    RaiseOnZOrderChange = 8,
    // The container moves only to a geometry that differs from its own, and
    // also on its own move, resize and screen-change events.
    MoveOnlyWhenChanged = 16,
};
Q_DECLARE_FLAGS(ContainerAttributes, ContainerAttribute)
} // namespace ZkCW
Q_DECLARE_OPERATORS_FOR_FLAGS(ZkCW::ContainerAttributes)

// A frameless tool window glued over a host widget. Widgets that must stay
// above a native or OpenGL video surface are made its children: as siblings
// of the video they would be painted over. It follows every move, resize,
// show, hide and state change of the host and of the host's window.
class ZkContainerWidget : public QWidget
{
public:
    static constexpr const char* kContainerProperty = "zk.container.widget";
    static constexpr const char* kProxyProperty = "zk.video.proxy.widget";
    static constexpr const char* kTopLeftProperty = "zkcontainer.reference.topleft";

    static ZkContainerWidget* createContainer(QWidget* host, QWidget* reference);
    // The container of `host`, or null.
    static QWidget* get(const QWidget* host);
    // Moves the container of `host`, if it has one, to the host's place: for
    // hosts whose window moves without the host itself moving.
    static void followHost(const QWidget* host);
    // A black child-capable tool window for `parent` that holds video tiles.
    static QWidget* createToolWindow(QWidget* parent, bool hover);

    ~ZkContainerWidget() override;

    ZkContainerWidget* setContainerAttribute(ZkCW::ContainerAttribute attribute, bool on);
    ZkContainerWidget* setContainerAttributes(ZkCW::ContainerAttributes attributes);
    ZkCW::ContainerAttributes containerAttributes() const { return m_attributes; }

    void addWidget(QWidget* widget);
    void removeWidget(QWidget* widget);
    bool contains(QWidget* widget) const;
    QWidget* widget(int index) const;

    void updateContainerPos();
    void updateContainerGeometry();
    void updateWidgetGeometry();

    // Whether the container blends over the video (a compositor runs); without
    // one it is opaque and masked to its children, so the video shows around them.
    bool isTranslucent() const { return m_translucent; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    ZkContainerWidget(QWidget* host, QWidget* reference);

    QWidget* _hostWindow() const;
    void _computeContainerMargins();
    void _handleWidgetMoveResize(const QPoint& windowPos, bool fromHostSide);
    void _handleShowEvent();
    void _raiseAll();
    void _placeListed();
    void _placeWidget(QWidget* widget);
    void _updateMask();

    QWidget* m_host = nullptr;
    QWidget* m_reference = nullptr;
    QList<QWidget*> m_widgets;
    ZkCW::ContainerAttributes m_attributes = ZkCW::ContainerDefault;
    QWidget* m_filteredWindow = nullptr;
    bool m_translucent = true;
};
