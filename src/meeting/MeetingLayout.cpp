/*
 * Arranges video tiles inside a meeting window as a custom QLayout. A new set of tiles enters
 * through setVideoCells, which derives one 16:9 rectangle from the first tile, marks the tiles
 * that dropped out, sorts the rest by position, shows them and finally hands the leftovers back
 * for recycling. A resize enters through setGeometry and only hands the recomputed rectangle to
 * the visible tiles. Both paths share m_items and m_availableRect, and m_inLayoutPass keeps the
 * second from cutting into the first. Signals from AIFaceManager are passed on to the tiles,
 * chosen by layout mode, page and tile count.
 */
#include "meeting/MeetingLayout.h"

#include "app/UILog.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkRecords.h"
#include "video/FaceView.h"
#include "video/VideoCell.h"
#include "sdk/KorvSdkText.h"

#include <QVariant>
#include <QWidget>

namespace {
// Stands for "no rectangle", so callers of getVideoCellRectProportion can read four values
// whatever happened.
QVector<float> meetingLayoutZeros()
{
    return QVector<float>(4, 0.0f);
}

// The 16:9 rectangle for a geometry of w x h whose first tile starts at the
// fractions (x, y); placed relative to (0, 0).
QRect availableRectFor(int w, int h, float x, float y)
{
    // Both conversions cut the fraction off: a height of 500 gives a width of 888, not 889.
    const auto widthFor = [](int height) { return int(float(height) * 1.7777778f); };
    const auto heightFor = [](int width) { return int(float(width) * 0.5625f); };
    // A first tile at the origin gets the largest centred 16:9 area. For 1000 x 500 the fitted
    // width is 888, which leaves 56 on the left: QRect(56, 0, 888, 500).
    if (x == 0.0f && y == 0.0f) {
        if (w >= h) {
            const int fitted = widthFor(h);
            if (fitted <= w)
                return QRect((w - fitted) / 2, 0, fitted, h);
            const int height = heightFor(w);
            return QRect(0, (h - height) / 2, w, height);
        }
        // For a tall area the width leads: 600 x 800 gives a height of 337 and QRect(0, 231, 600,
        // 337).
        const int fitted = heightFor(w);
        if (fitted <= h)
            return QRect(0, (h - fitted) / 2, w, fitted);
        const int width = widthFor(h);
        return QRect((w - width) / 2, 0, width, h);
    }
    // When the first tile starts below the top edge, the full width is kept even if the height
    // then exceeds h: 1600 x 600 gives QRect(0, -150, 1600, 900), reaching past top and bottom
    // equally.
    if (y > 0.0f) {
        const int height = heightFor(w);
        return QRect(0, (h - height) / 2, w, height);
    }
    // Here the first tile starts at the top but not at the left edge, so the height leads. If the
    // width does not fit, the height follows from w - 1: 1200 x 900 gives QRect(0, 113, 1199,
    // 674).
    const int fitted = widthFor(h);
    if (fitted <= w)
        return QRect((w - fitted) / 2, 0, fitted, h);
    const int height = heightFor(w - 1);
    return QRect(0, (h - height) / 2, w - 1, height);
}

} // namespace

MeetingLayout::MeetingLayout(QWidget* parent, int margin)
    : QLayout(parent)
{
    setContentsMargins(margin, margin, margin, margin);
    AIFaceManager* faces = AIFaceManager::instance();
    connect(faces, &AIFaceManager::sigFaceChanged, this, &MeetingLayout::onFaceChanged);
    connect(faces, &AIFaceManager::sigFaceInfoChanged, this, &MeetingLayout::onFaceInfoChanged);
    connect(faces, &AIFaceManager::sigFDMode, this, &MeetingLayout::onFDModeChanged);
    connect(faces, &AIFaceManager::sigFDChanged, this, &MeetingLayout::onFDChanged);
    connect(faces, &AIFaceManager::sigEBChanged, this, &MeetingLayout::onEBChanged);
}

// Disconnects first so that no face signal reaches the layout while it is being emptied. The items
// have to be deleted here because QLayout does not know the list a subclass keeps.
MeetingLayout::~MeetingLayout()
{
    AIFaceManager* faces = AIFaceManager::instance();
    disconnect(faces, &AIFaceManager::sigFaceChanged, this, &MeetingLayout::onFaceChanged);
    disconnect(faces, &AIFaceManager::sigFaceInfoChanged, this, &MeetingLayout::onFaceInfoChanged);
    disconnect(faces, &AIFaceManager::sigFDMode, this, &MeetingLayout::onFDModeChanged);
    disconnect(faces, &AIFaceManager::sigFDChanged, this, &MeetingLayout::onFDChanged);
    disconnect(faces, &AIFaceManager::sigEBChanged, this, &MeetingLayout::onEBChanged);
    clearItems();
}

// Takes ownership of the item. One that holds no VideoCell is deleted at once, so the caller must
// not use it after the call. QLayout::addWidget ends up here too, which is how _layoutVideoCell
// appends a tile.
void MeetingLayout::addItem(QLayoutItem* item)
{
    if (!item)
        return;
    if (!valueAt(item)) {
        delete item;
        return;
    }
    m_items.append(item);
}

int MeetingLayout::count() const
{
    return m_items.size();
}

// Qt walks a layout until it gets null, so an index out of range must give null and not fail.
QLayoutItem* MeetingLayout::itemAt(int index) const
{
    return m_items.value(index, nullptr);
}

// Passes ownership of the item to the caller; the tile is not marked for recycling on this way
// out, unlike in clearItems and removeVideoCells.
QLayoutItem* MeetingLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

// Zero here and in sizeHint keeps the tiles from dictating a size to the window; they are fitted
// to whatever area it has.
QSize MeetingLayout::minimumSize() const
{
    return QSize(0, 0);
}

QSize MeetingLayout::sizeHint() const
{
    return QSize(0, 0);
}

void MeetingLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // The area is stored before the rectangle is computed from it, and the rectangle before
    // updateLayout hands it out. The call passes false because an invalidation from inside
    // setGeometry would ask Qt for yet another layout pass.
    m_area = rect;
    updateAvailableRect();
    updateLayout(false);
}

// Gives null for a missing item as well as for a widget of another type, so one check covers both.
VideoCell* MeetingLayout::valueAt(QLayoutItem* item)
{
    return item ? qobject_cast<VideoCell*>(item->widget()) : nullptr;
}

VideoCell* MeetingLayout::valueAt(int index) const
{
    return valueAt(itemAt(index));
}

VideoCell* MeetingLayout::firstVideoCell() const
{
    return valueAt(0);
}

QList<VideoCell*> MeetingLayout::videoCells(bool withLocal) const
{
    QList<VideoCell*> cells;
    for (QLayoutItem* item : m_items) {
        VideoCell* cell = valueAt(item);
        if (cell && (withLocal || !cell->isLocalVideoSource()))
            cells.append(cell);
    }
    return cells;
}

int MeetingLayout::_indexOf(const VideoCell* cell) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (valueAt(m_items.at(i)) == cell)
            return i;
    }
    return -1;
}

// The cell must not be null. Only its layoutX and layoutY count; they choose between the three
// ways of fitting in availableRectFor.
void MeetingLayout::_updateAvailableRectByCell(VideoCell* cell)
{
    // QLayout forgets its geometry on every invalidate(); the area stays.
    const QRect area = m_area;
    const KorvSDK::ZkVideoStreamInfo info = cell->getVideoInfo();
    m_availableRect = availableRectFor(area.width(), area.height(), info.layoutX, info.layoutY);
    UILogImpl("[UILayout]", 2, "%s, layout rect: (%d,%d,%d,%d), result:(%d,%d,%d,%d)",
              "updateAvailableRectByCell", area.x(), area.y(), area.width(), area.height(),
              m_availableRect.left(), m_availableRect.top(), m_availableRect.width(),
              m_availableRect.height());
}

// Without a first tile the previous rectangle stays in force.
void MeetingLayout::updateAvailableRect()
{
    if (VideoCell* first = firstVideoCell())
        _updateAvailableRectByCell(first);
}

void MeetingLayout::updateLayout(bool invalidateAfter)
{
    UILogImpl("[UILayout]", 2, "%s, count:%d", "updateLayout", int(m_items.size()));
    // During setVideoCells the list is only half sorted, so a resize arriving then is dropped,
    // without the signal; the running pass sets the geometry itself.
    if (m_inLayoutPass)
        return;
    for (QLayoutItem* item : qAsConst(m_items)) {
        VideoCell* cell = valueAt(item);
        // Hidden tiles are passed over; _layoutVideoCells gives them the rectangle when it shows
        // them.
        if (cell && !cell->isHidden())
            cell->setVideoGeometry(m_availableRect);
    }
    if (invalidateAfter)
        invalidateLayout();
    emit sigDoLayoutFinished();
}

// Moves no tile. The next setVideoCells arranges by the new mode, so it should be set before that
// call, while findRegionParam, fullScreen and onFaceChanged go by it at once.
void MeetingLayout::setLayoutMode(int mode)
{
    UILogImpl("[UILayout]", 2, "%s, cur:%d, update:%d", "setLayoutMode", m_layoutMode, mode);
    m_layoutMode = mode;
}

void MeetingLayout::setLayoutPageNum(int page)
{
    UILogImpl("UI", 2, "(layoutLog)MeetingLayout setLayoutPageNum pageNum:%d", page);
    m_page = page;
}

// The order of the steps matters: dropped tiles are marked while the old list still stands, tiles
// are placed before they are shown, and the leftovers are hidden before they are removed. The
// caller's list is only read.
void MeetingLayout::setVideoCells(QList<VideoCell*>& cells)
{
    UILogImpl("[UILayout]", 2, "%s, videoCells:%d, layoutCount:%d", "setVideoCells", int(cells.size()),
              int(m_items.size()));
    // An empty list gives back the tiles and ends here, without either of the two layout signals.
    if (cells.isEmpty()) {
        clearItems();
        QLayout::update();
        return;
    }
    m_inLayoutPass = true;
    _updateAvailableRectByCell(cells.first());
    // Has to run before the loop below, as it compares the old m_items with the new cells.
    const bool changed = _prepareLayoutVideoCells(cells);

    _assignRoles(cells);
    for (VideoCell* cell : qAsConst(cells)) {
        _layoutVideoCell(cell);
        // In this mode the content lies at the bottom and the other tiles float above it, so the
        // stacking is renewed on each pass.
        if (m_layoutMode == kFloatingOverContentMode) {
            if (cell->getVideoInfo().isContent) {
                cell->lower();
            } else {
                cell->raiseTop();
                if (cell->getVideoInfo().videoState != 5)
                    cell->setVideoGeometry(m_availableRect);
            }
        }
    }
    // At this point the tiles are in their places but new ones are still hidden;
    // sigDoLayoutFinished follows once they are shown and the leftovers are gone.
    emit sigPrepareLayoutFinish();
    if (changed)
        invalidateProxyParent();
    _layoutVideoCells();
    invalidateLayout();
    removeVideoCells();
    m_inLayoutPass = false;
    emit sigDoLayoutFinished();
}

// Clears the three pointers first, so none keeps pointing to a tile of the previous set. A tile
// gets one role at most, tested in the order local, speaker, content: a local tile that also
// speaks counts as local. If several tiles qualify for a role, the last one holds it.
void MeetingLayout::_assignRoles(const QList<VideoCell*>& cells)
{
    m_localCell = nullptr;
    m_activeSpeakerCell = nullptr;
    m_contentCell = nullptr;
    for (VideoCell* cell : cells) {
        const KorvSDK::ZkVideoStreamInfo info = cell->getVideoInfo();
        if (info.streamFlags & KorvSDK::ZkVideoStreamInfo::Local)
            m_localCell = cell;
        else if (info.streamFlags & KorvSDK::ZkVideoStreamInfo::ActiveSpeaker)
            m_activeSpeakerCell = cell;
        else if (info.streamFlags & KorvSDK::ZkVideoStreamInfo::SharedContent)
            m_contentCell = cell;
    }
}

// Looks at the tiles already listed, not at new ones, and returns whether one of them is leaving
// or has changed. What no longer fits is switched off here: a leaving or reshaped tile loses name,
// watermark and speaker focus, a lighter change only one of them. _layoutVideoCells later turns
// watermark and name on again.
bool MeetingLayout::_prepareLayoutVideoCells(const QList<VideoCell*>& cells)
{
    bool changed = false;
    for (QLayoutItem* item : qAsConst(m_items)) {
        VideoCell* cell = valueAt(item);
        if (!cell)
            continue;
        if (!cells.contains(cell))
            cell->setPrepareRecycle(true);
        if (cell->prepareRecycle() || cell->videoGeometryRatioChanged()) {
            cell->setAudioNameViewVisible(false);
            cell->setWaterMaskVisible(false);
            cell->setFocusActiveSpeaker(false);
            changed = true;
        } else if (cell->asChanged()) {
            cell->setFocusActiveSpeaker(false);
            changed = true;
        } else if (cell->contentChanged()) {
            cell->setWaterMaskVisible(false);
            changed = true;
        }
    }
    return changed;
}

// Puts one tile at its positionIndex in m_items. In a list A, B, C, moving C to 0 swaps it with A
// and gives C, B, A; a new D at 1 is inserted and gives A, D, B, C.
void MeetingLayout::_layoutVideoCell(VideoCell* cell)
{
    const int position = cell->getVideoInfo().positionIndex;
    cell->setFixWaterMarkOffset(m_layoutMode == kFloatingOverContentMode);
    const int current = _indexOf(cell);
    // A usable position runs from 0 to size - 1. With two tiles listed, position 2 is already out
    // of range and leads to appending, as does any position while the list is empty.
    if (m_items.isEmpty() || position < 0 || position >= m_items.size()) {
        cell->hide();
        // Appended; a tile listed already moves to the end rather than being listed twice.
        if (current >= 0)
            m_items.append(m_items.takeAt(current));
        else
            addWidget(cell);
    } else if (current == position) {
        // Already in place.
    } else if (current >= 0) {
        m_items.swapItemsAt(current, position);
    } else {
        // Hidden before it changes parent, so it does not appear at its old place. addChildWidget
        // only adopts the widget; the item must be created by hand because addItem could only
        // append it.
        cell->hide();
        addChildWidget(cell);
        m_items.insert(position, new QWidgetItem(cell));
    }
    cell->updateVideoInfo();
}

void MeetingLayout::_layoutVideoCells()
{
    for (QLayoutItem* item : qAsConst(m_items)) {
        VideoCell* cell = valueAt(item);
        if (!cell)
            continue;
        if (cell->prepareRecycle()) {
            cell->hide();
            continue;
        }
        // Fault mended: a tile taken back to the pool or lent to another window meanwhile
        // has lost this parent; shown from here it would be a stray top-level window.
        if (cell->isRecycled() || cell->parentWidget() != parentWidget())
            continue;
        // The geometry comes before show(), so a tile does not first appear with its former size.
        cell->setVideoGeometry(m_availableRect);
        cell->show();
        cell->setWaterMaskVisible(true);
        // Content under floating tiles and the tiles of the initial mode do not get their name
        // view switched on; it is left as it was, not hidden.
        const bool contentUnderneath =
            m_layoutMode == kFloatingOverContentMode &&
            (cell->getVideoInfo().streamFlags & KorvSDK::ZkVideoStreamInfo::SharedContent);
        if (!contentUnderneath && m_layoutMode != kInitialLayoutMode)
            cell->setAudioNameViewVisible(true);
    }
}

// Writes its results only on a hit, so the caller has to initialise them; for the local tile
// isContent is left untouched as well. Each hit also records whether it was the local tile, which
// fullScreen relies on later.
void MeetingLayout::findRegionParam(const QPoint& globalPoint, QString& sourceId, bool& isContent,
                                    int& position)
{
    // Where tiles overlap, the later one in the list is taken as lying on top, so the search goes
    // on and each further hit overwrites the last. In the other modes the first hit ends it.
    const bool lastWins = m_layoutMode == kFloatingOverContentMode || m_layoutMode == kLastOnTopMode;
    for (QLayoutItem* item : qAsConst(m_items)) {
        VideoCell* cell = valueAt(item);
        if (!cell || !QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size()).contains(globalPoint))
            continue;
        const KorvSDK::ZkVideoStreamInfo info = cell->getVideoInfo();
        if (info.streamFlags & KorvSDK::ZkVideoStreamInfo::Local) {
            sourceId = QLatin1String(VideoCell::kLocalPreviewId);
            m_lastHitLocal = true;
        } else {
            sourceId = korvText(info.callUri);
            isContent = info.isContent;
            m_lastHitLocal = false;
        }
        position = info.positionIndex;
        if (!lastWins)
            return;
    }
}

// Returns the tile that stands alone, or null. With two tiles in locked mode the answer depends on
// the last hit in findRegionParam: the preview if that was local, otherwise the other tile.
VideoCell* MeetingLayout::fullScreen() const
{
    if (m_items.size() == 1)
        return firstVideoCell();
    if (m_items.size() == 2 && m_layoutMode == kLockedLayoutMode) {
        for (QLayoutItem* item : m_items) {
            VideoCell* cell = valueAt(item);
            if (cell && (cell->dataSourceId() == QLatin1String(VideoCell::kLocalPreviewId)) == m_lastHitLocal)
                return cell;
        }
    }
    return nullptr;
}

// Gives left, top, width and height as fractions of the parent. A 320 x 180 tile at (960, 0) in a
// parent of 1280 x 720 gives 0.75, 0, 0.25, 0.25.
QVector<float> MeetingLayout::getVideoCellRectProportion(const QString& callUri, bool content) const
{
    const QByteArray uri = callUri.toUtf8();
    if (callUri.isEmpty()) {
        UILogImpl("UI", 2, "%s callUri is empty", __func__);
        return meetingLayoutZeros();
    }
    VideoCell* target = nullptr;
    for (QLayoutItem* item : m_items) {
        VideoCell* cell = valueAt(item);
        if (!cell)
            continue;
        const KorvSDK::ZkVideoStreamInfo info = cell->getVideoInfo();
        // One uri can belong to a camera tile and a content tile, so both uri and kind must match.
        // The loop does not stop at a match; the last one counts.
        if (korvText(info.callUri) == callUri && info.isContent == content)
            target = cell;
    }
    if (!target) {
        UILogImpl("UI", 2, "%s can't find targetCell with callUri:%s", __func__, uri.constData());
        return meetingLayoutZeros();
    }
    const QWidget* parent = parentWidget();
    if (!parent) {
        UILogImpl("UI", 2, "%s targetCell's parentWidget is null with callUri:%s", __func__, uri.constData());
        return meetingLayoutZeros();
    }
    // Fault mended: a parent not laid out yet would divide by zero and hand the
    // recording layout infinite fractions.
    if (parent->width() <= 0 || parent->height() <= 0)
        return meetingLayoutZeros();
    // A widget's geometry is already relative to its parent, so no mapping is needed before
    // dividing.
    const QRect rect = target->geometry();
    const float parentWidth = float(parent->width());
    const float parentHeight = float(parent->height());
    const QVector<float> proportion{float(rect.x()) / parentWidth, float(rect.y()) / parentHeight,
                                    float(rect.width()) / parentWidth, float(rect.height()) / parentHeight};
    UILogImpl("UI", 2,
              "%s videoCell's rect proportion = { left: %f, top: %f, width: %f, height: %f }, videoCell's "
              "parentWidget is %s",
              __func__, double(proportion[0]), double(proportion[1]), double(proportion[2]),
              double(proportion[3]), parent->objectName().toUtf8().constData());
    return proportion;
}

// Drops the role pointers before the tiles go. Deleting a layout item does not delete its widget;
// the tile lives on and is marked for recycling first, while the item can still be asked for it.
void MeetingLayout::clearItems()
{
    m_localCell = nullptr;
    m_activeSpeakerCell = nullptr;
    m_contentCell = nullptr;
    UILogImpl("[UILayout]", 2, "%s", "clearItems");
    const bool hadItems = !m_items.isEmpty();
    while (!m_items.isEmpty()) {
        QLayoutItem* item = m_items.takeFirst();
        if (VideoCell* cell = valueAt(item))
            cell->setRecycle(true);
        delete item;
    }
    if (hadItems)
        invalidateProxyParent();
}

// Removes the tiles that _prepareLayoutVideoCells marked, along with items that hold no tile.
void MeetingLayout::removeVideoCells()
{
    bool removed = false;
    // Runs from the end so that taking an item out does not shift those still to be checked.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        VideoCell* cell = valueAt(m_items.at(i));
        if (cell && !cell->prepareRecycle())
            continue;
        QLayoutItem* item = m_items.takeAt(i);
        if (cell)
            cell->setRecycle(true);
        delete item;
        removed = true;
    }
    if (removed)
        invalidate();
}

// The parent may name a proxy widget in a dynamic property; if the property is not set the value
// is null and nothing is repainted.
void MeetingLayout::invalidateProxyParent()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    if (auto* proxy = parent->property(VideoCell::kProxyProperty).value<QWidget*>())
        proxy->update();
}

// Repaints the proxy, asks Qt for a new layout pass, which leads back to setGeometry, and repaints
// the parent.
void MeetingLayout::invalidateLayout()
{
    invalidateProxyParent();
    invalidate();
    if (QWidget* parent = parentWidget())
        parent->update();
}

void MeetingLayout::setAnnotationState(Annotation_ToolBar* toolBar, bool on, bool second)
{
    for (VideoCell* cell : videoCells(true))
        cell->setAnnotationState(toolBar, on, second);
}

// Reaches each tile, local and content included, and works while the window is minimised, unlike
// the signal handlers below.
void MeetingLayout::clearFaceUI()
{
    for (VideoCell* cell : videoCells(true))
        cell->clearUI(true);
}

QList<VideoCell*> MeetingLayout::_receivedVideoCells() const
{
    QList<VideoCell*> cells;
    for (VideoCell* cell : videoCells(true)) {
        const KorvSDK::ZkVideoStreamInfo info = cell->getVideoInfo();
        if (info.videoState == 5 && !info.isContent)
            cells.append(cell);
    }
    return cells;
}

// Picks the tiles and the mark size. A tile standing alone gets the full level; a gallery marks
// its tiles small on page 1, and on page 2 with up to four tiles. What is left goes to the first
// tile only: gallery page 3 with three tiles marks just the first at the main level.
void MeetingLayout::onFaceChanged(const KorvSDK::ZkFace& face)
{
    if (m_windowMinimised)
        return;
    const auto mode = FaceView::Mode(m_faceMode);
    if (VideoCell* alone = fullScreen()) {
        alone->updateFacePositions(face, FaceView::LevelFull, mode);
        return;
    }
    const QList<VideoCell*> cells = videoCells(true);
    if (m_layoutMode == kGalleryLayoutMode && (m_page == 1 || (m_page == 2 && cells.size() <= 4))) {
        for (VideoCell* cell : cells)
            cell->updateFacePositions(face, FaceView::LevelSmall, mode);
        return;
    }
    // A crowded gallery page has no room for marks.
    if (m_layoutMode == kGalleryLayoutMode && cells.size() > 4)
        return;
    if (VideoCell* first = firstVideoCell())
        first->updateFacePositions(face, FaceView::LevelMain, mode);
}

void MeetingLayout::onFaceInfoChanged(const QList<FaceInfo>& infos)
{
    if (m_windowMinimised)
        return;
    for (VideoCell* cell : videoCells(true)) {
        UILogImpl("UI", 2, "face info test 11111");
        cell->updateFaceInfos(infos);
    }
}

// Kept even while the window is minimised, so the next face change uses the current mode; marks
// already drawn are not touched.
void MeetingLayout::onFDModeChanged(int mode)
{
    m_faceMode = mode;
}

// Only switching off clears the marks; switching on needs nothing here, since onFaceChanged brings
// new ones.
void MeetingLayout::onFDChanged(bool on)
{
    if (on || m_windowMinimised)
        return;
    for (VideoCell* cell : _receivedVideoCells())
        cell->clearUI(false);
}

// The flag is ignored: a change in either direction clears the tiles.
void MeetingLayout::onEBChanged(bool)
{
    if (m_windowMinimised)
        return;
    for (VideoCell* cell : _receivedVideoCells())
        cell->clearUI(true);
}
