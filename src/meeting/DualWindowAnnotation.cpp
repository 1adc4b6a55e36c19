/*
 * Keeps the annotation switch in members and pushes it to the tiles of extra windows that can take
 * it. A tile whose window is still hidden is passed over; _updateVideoStream reads the stored
 * values again once the window is shown, so late windows catch up. The pen and save calls act at
 * once on the tiles that exist and store nothing here.
 */
#include "meeting/DualWindowHandler.h"

#include "annotation/Annotation_ToolBar.h"
#include "meeting/DualWindow.h"
#include "video/VideoCell.h"

#include <QCursor>

// Annotation on the content shown in extra windows: the meeting window's
// switch, pen and save reach every window's tile, and the tiles' tool
// commands and the windows' annotation buttons go back to the meeting window.

void DualWindowHandler::setContentAnnotationState(Annotation_ToolBar* toolbar, bool on, bool second,
                                                  DualWindowInfo* only)
{
    // Stored before the unchanged check, so a call that repeats the same on value still replaces
    // the toolbar for later tiles, while its second value is not taken over.
    m_annotationToolbar = toolbar;
    if (on == m_annotationOn)
        return;
    m_annotationOn = on;
    m_annotationSecond = second;
    if (m_mode == ModeOff)
        return;
    if (only) {
        _updateContentAnnotationState(toolbar, only, on, second);
        return;
    }
    for (DualWindowInfo* info : qAsConst(m_pool.windows()))
        _updateContentAnnotationState(toolbar, info, on, second);
}

void DualWindowHandler::setContentAnnotationPenState(bool drawing)
{
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        VideoCell* cell = info->window ? info->window->videoCell() : nullptr;
        if (!cell)
            continue;
        // Only the end of drawing resets the cursor here; during drawing it is left to the tile.
        cell->setAnnotationMouseOrPan(drawing);
        if (!drawing)
            cell->setCursor(Qt::ArrowCursor);
    }
}

QStringList DualWindowHandler::dualContentAnnotationSetSavePath(QString& folder)
{
    QStringList saved;
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        VideoCell* cell = info->window ? info->window->videoCell() : nullptr;
        if (!cell)
            continue;
        const QString file = cell->setDualcontentAnnotationSavePath(folder);
        if (!file.isEmpty())
            saved << file;
    }
    return saved;
}

void DualWindowHandler::onAnnotationAction(AnnotationAction action, bool isRaised)
{
    emit sigAnnotationCellAction(action, isRaised);
}

void DualWindowHandler::onAnnotationButtonClicked()
{
    emit sigAnnotationButtonClicked();
}

void DualWindowHandler::_updateContentAnnotationState(Annotation_ToolBar* toolbar, DualWindowInfo* info, bool on,
                                                      bool second)
{
    // Only a window that shows content, visibly, on a tile.
    if (!info || info->callUri.isEmpty() || !info->content || !info->window || !info->window->isVisible())
        return;
    VideoCell* cell = info->window->videoCell();
    if (!cell)
        return;
    if (on) {
        // _updateVideoStream comes here again after further stream updates; without the unique
        // connection one tool command would be emitted several times.
        connect(cell, &VideoCell::sigAnnotationCellAction, this, &DualWindowHandler::onAnnotationAction,
                Qt::UniqueConnection);
    } else {
        cell->setCursor(Qt::ArrowCursor);
        disconnect(cell, &VideoCell::sigAnnotationCellAction, this, &DualWindowHandler::onAnnotationAction);
    }
    cell->setAnnotationState(toolbar, on, second);
}
