#pragma once

#include "meeting/DualWindowInfo.h"

#include <QList>
#include <functional>

class QPoint;
class QWidget;

// The extra windows of a DualWindowHandler and their records: which window is
// free, which shows what, and how one is made, recycled and let go. The
// handler decides the mode; it makes each window (type, title, its signals)
// and lets go of a window's annotation and signals before the pool closes it.
class DualWindowPool
{
public:
    // How the windows are laid out: none, one on each secondary screen, or
    // one per shared content up to a count.
    enum class Layout
    {
        None,
        OnePerScreen,
        PerContent,
    };

    DualWindowPool(std::function<DualWindow*()> createWindow, std::function<void(DualWindowInfo*)> letGo);
    // The owner releases the windows first; this deletes what records remain.
    ~DualWindowPool();
    DualWindowPool(const DualWindowPool&) = delete;
    DualWindowPool& operator=(const DualWindowPool&) = delete;

    const QList<DualWindowInfo*>& windows() const { return m_windows; }

    // Releases every window, then builds those the layout starts with: the one
    // of the first secondary screen, or `count` content windows placed from origin.
    void initWindows(Layout layout, int count, const QPoint& origin);
    // A window that shows nothing, made or recycled as the layout allows; null when none.
    DualWindowInfo* availableDualWindowInfo(Layout layout, int count);
    // The window gives back its tile (a content record on it when contentTile) and shows nothing.
    void recycleDualWindowInfo(DualWindowInfo* info, bool contentTile);
    // Closes the record's window; with remove the record leaves the list too.
    void releaseDualWindow(DualWindowInfo* info, bool remove);
    void releaseAllDualWindow();

    // By call URI when the text holds "@", else by data source id.
    DualWindowInfo* findBySource(const QString& source) const;
    DualWindowInfo* findByWindowId(const QString& windowId) const;
    DualWindowInfo* findByCallUri(const QString& callUri) const;
    DualWindowInfo* infoOf(const DualWindow* window) const;

    // Activates every window that shows a stream.
    void activateShownWindows();
    // The tile container under the mouse of the first visible window showing
    // content, its call URI written into callUri; null when there is none.
    QWidget* contentWidgetUnderMouse(QString& callUri) const;

private:
    DualWindowInfo* _createDualInfo();

    std::function<DualWindow*()> m_createWindow;
    std::function<void(DualWindowInfo*)> m_letGo;
    QList<DualWindowInfo*> m_windows;
};
