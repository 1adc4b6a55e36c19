/*
 * Keeps a list of extra windows, one record each, and hands out one that shows nothing when a
 * stream needs a place. The pool owns the records; each window is only watched through a QPointer
 * and closed by releaseDualWindow. An empty callUri marks a window as free, so recycling clears it
 * and a later availableDualWindowInfo finds that window again. initWindows begins a layout from an
 * empty list.
 */
#include "meeting/DualWindowPool.h"

#include "meeting/DualWindow.h"
#include "sdk/KorvSdkRecords.h"
#include "video/VideoCell.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <utility>

DualWindowPool::DualWindowPool(std::function<DualWindow*()> createWindow,
                               std::function<void(DualWindowInfo*)> letGo)
    : m_createWindow(std::move(createWindow))
    , m_letGo(std::move(letGo))
{
}

DualWindowPool::~DualWindowPool()
{
    // Deletes the records only; a QPointer does not own its target, so a window not released
    // before this point lives on.
    qDeleteAll(m_windows);
}

void DualWindowPool::initWindows(Layout layout, int count, const QPoint& origin)
{
    releaseAllDualWindow();
    if (layout == Layout::OnePerScreen) {
        // The list is empty here, so this makes one window on the first screen that is not the
        // primary one, or none when there is no such screen. The record is already in the list on
        // return.
        availableDualWindowInfo(layout, count);
    } else if (layout == Layout::PerContent) {
        for (int i = 0; i < count; ++i) {
            DualWindowInfo* info = _createDualInfo();
            // Each window is shifted 64 across and 48 down from the one before: with origin (0, 0)
            // they start at (32, 50), (96, 98) and (160, 146).
            info->window->setInitialPosition(origin + QPoint(32 + 64 * i, 50 + 48 * i));
            m_windows.append(info);
        }
    }
}

// The new record is in no list yet; the caller has to append it.
DualWindowInfo* DualWindowPool::_createDualInfo()
{
    auto* info = new DualWindowInfo;
    info->window = m_createWindow();
    // winId() creates a widget's native window if there is none yet, so the id is known before the
    // window is shown. An id of 0x1A2B becomes "6699".
    info->windowId = QStringLiteral("%1").arg(info->window->winId(), 0, 10);
    info->window->resizeDefaultSize();
    return info;
}

DualWindowInfo* DualWindowPool::availableDualWindowInfo(Layout layout, int count)
{
    for (DualWindowInfo* info : qAsConst(m_windows)) {
        // Only callUri is asked. The test comes before the layout rules, so a free window is
        // reused even at the limit.
        if (info->callUri.isEmpty())
            return info;
    }
    if (layout == Layout::OnePerScreen) {
        DualWindowInfo* found = nullptr;
        QScreen* primary = QGuiApplication::primaryScreen();
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen == primary)
                continue;
            DualWindowInfo* onScreen = findBySource(QString());
            if (!onScreen) {
                DualWindowInfo* info = _createDualInfo();
                info->screen = screen;
                info->window->setScreen(screen);
                m_windows.append(info);
                return info;
            }
            found = onScreen;
        }
        return found;
    }
    if (layout == Layout::PerContent) {
        // With count 2 and one busy window a second is made; with two busy ones the first in the
        // list loses its stream and is handed out.
        if (m_windows.size() < count) {
            DualWindowInfo* info = _createDualInfo();
            m_windows.append(info);
            return info;
        }
        if (!m_windows.isEmpty()) {
            recycleDualWindowInfo(m_windows.first(), true);
            return m_windows.first();
        }
    }
    return nullptr;
}

DualWindowInfo* DualWindowPool::findBySource(const QString& source) const
{
    // A text with "@" is a call URI; any other names a data source.
    const bool byCallUri = source.contains(QLatin1Char('@'));
    for (DualWindowInfo* info : m_windows) {
        if ((byCallUri ? info->callUri : info->sourceId) == source)
            return info;
    }
    return nullptr;
}

DualWindowInfo* DualWindowPool::findByWindowId(const QString& windowId) const
{
    for (DualWindowInfo* info : m_windows) {
        if (info->windowId == windowId)
            return info;
    }
    return nullptr;
}

// An empty callUri matches the first free window.
DualWindowInfo* DualWindowPool::findByCallUri(const QString& callUri) const
{
    for (DualWindowInfo* info : m_windows) {
        if (info->callUri == callUri)
            return info;
    }
    return nullptr;
}

DualWindowInfo* DualWindowPool::infoOf(const DualWindow* window) const
{
    for (DualWindowInfo* info : m_windows) {
        if (info->window == window)
            return info;
    }
    return nullptr;
}

void DualWindowPool::recycleDualWindowInfo(DualWindowInfo* info, bool contentTile)
{
    if (info->window) {
        info->window->hide();
        if (VideoCell* cell = info->window->videoCell()) {
            KorvSDK::ZkVideoStreamInfo empty;
            empty.isContent = contentTile;
            cell->setVideoInfo(empty, false);
            cell->setDualContentRecyle(true);
            cell->setRecycle(true);
        }
        info->window->setVideoCell(nullptr);
    }
    info->callUri.clear();
    info->sourceId.clear();
    info->content = false;
}

void DualWindowPool::releaseDualWindow(DualWindowInfo* info, bool remove)
{
    // Runs while info->window is still set, so the callback can reach the window it has to detach
    // from.
    m_letGo(info);
    if (DualWindow* window = info->window) {
        window->hide();
        window->setVideoCell(nullptr);
        window->takeClose();
        // The window lives until control returns to the event loop, so a release started from one
        // of its own signals does not destroy it in mid-call.
        window->deleteLater();
    }
    info->window = nullptr;
    // With remove the caller's pointer is dead on return; without it the record stays listed with
    // a null window.
    if (remove) {
        m_windows.removeOne(info);
        delete info;
    }
}

void DualWindowPool::releaseAllDualWindow()
{
    // Removing records here would change the list under the loop, so they are deleted together
    // afterwards.
    for (DualWindowInfo* info : qAsConst(m_windows))
        releaseDualWindow(info, false);
    qDeleteAll(m_windows);
    m_windows.clear();
}

void DualWindowPool::activateShownWindows()
{
    for (DualWindowInfo* info : qAsConst(m_windows)) {
        if (info->window && (!info->callUri.isEmpty() || !info->sourceId.isEmpty()))
            info->window->activateWindow();
    }
}

QWidget* DualWindowPool::contentWidgetUnderMouse(QString& callUri) const
{
    for (DualWindowInfo* info : m_windows) {
        DualWindow* window = info->window;
        if (!info->content || info->callUri.isEmpty() || !window || !window->isVisible() || !window->videoCell())
            continue;
        QWidget* container = window->videoTopLevelWidget();
        // The cursor position is global and rect() starts at (0, 0), hence the mapping. callUri is
        // written only on a hit.
        if (container && container->rect().contains(container->mapFromGlobal(QCursor::pos()))) {
            callUri = info->callUri;
            return container;
        }
    }
    return nullptr;
}
