/*
 * Holds whether annotation is on and carries each change to the tool bar, the tiles and the frame
 * of the shared area. The switch goes to the grid or to the extra windows, and _dualDisabled picks
 * between them. Tool commands come back from tiles, windows and the share delegate as actions, and
 * a folder chosen in the save dialog ends in onSaveFolder. A lock runs a small cycle of its own:
 * LockClosed, then LockReleased, then back to LockNone once a content tile is there again.
 */
#include "meeting/MeetingAnnotation.h"

#include "annotation/AnnotationHandler.h"
#include "annotation/Annotation_ToolBar.h"
#include "annotation/annotation_toolbar_save.h"
#include "annotation/annotationdelegate.h"
#include "app/ZkSafeFileName.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "sdk/KorvSdkAdaptor.h"
#include "video/VideoCell.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

MeetingAnnotation::MeetingAnnotation(MeetingLayout* layout, Facts facts, QObject* parent)
    : QObject(parent)
    , m_layout(layout)
    , m_facts(std::move(facts))
    , m_handler(AnnotationHandler::getInstance())
{
    registerAnnotationMetaTypes();
    // The lambdas here have this as context object, so Qt cuts them when this object dies; the
    // emitter is a shared instance and may live longer.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigEnableContentLive, this,
            [this](bool live) { m_contentLive = live; });
    if (auto* save = qobject_cast<annotation_toolbar_save*>(m_handler->getAnnotationToolbarSavePtr()))
        connect(save, &annotation_toolbar_save::saveFileFolderPath, this,
                [this](QString& folder) { onSaveFolder(folder); });
}

MeetingAnnotation::~MeetingAnnotation()
{
    // Fault mended: the annotation toolbar belongs to the process-wide handler,
    // which nothing else tells of the window's end; left showing, it floated
    // over the desktop after the meeting.
    if (m_on)
        m_handler->hideAnnotationToolbar();
}

void MeetingAnnotation::onPushAnnotation()
{
    // A fact that was not supplied counts as false. With neither content nor sharing the call
    // returns and m_on stays as it was, so switching off without content has to go through
    // closeAnnotationState, which does not ask.
    const bool sharing = m_facts.sharing && m_facts.sharing();
    if (!(m_facts.hasContent && m_facts.hasContent()) && !sharing)
        return;
    m_on = !m_on;
    emit sigShareToolbarPassThrough(m_on);
    if (m_on)
        KorvSdkAdaptor::getInstance()->startAnnotation();
    else
        closeAnnotationState(false);
    Annotation_ToolBar* bar = _toolBar();
    // Runs for both directions; when switching off it repeats what closeAnnotationState has
    // already sent, with m_on now false.
    if (_dualDisabled()) {
        if (m_layout->count() > 0)
            _applyToGrid(bar, m_on);
    } else {
        m_dual->setContentAnnotationState(bar, m_on, m_contentLive, nullptr);
    }
    if (m_delegate)
        m_delegate->onAnnotationSwitch(m_on);
    showOrHideAnnotationToolbar();
}

void MeetingAnnotation::closeAnnotationState(bool onlySingleWindow)
{
    // With onlySingleWindow nothing happens while the extra windows are in use; otherwise the tool
    // bar goes but the tiles are not told.
    if (onlySingleWindow && !_dualDisabled())
        return;
    // Sent before m_on is cleared, so a directly connected listener still reads annotationOn() as
    // true.
    emit sigClosing();
    m_on = false;
    showOrHideAnnotationToolbar();
    if (!onlySingleWindow) {
        if (_dualDisabled())
            _applyToGrid(nullptr, false);
        else
            m_dual->setContentAnnotationState(_toolBar(), false, m_contentLive, nullptr);
    }
    if (m_facts.sharing && m_facts.sharing() && m_delegate)
        m_delegate->onAnnotationSwitch(false);
}

void MeetingAnnotation::showOrHideAnnotationToolbar()
{
    if (m_on)
        m_handler->showAnnotationToolbar();
    else
        m_handler->hideAnnotationToolbar();
    emit sigToolbarVisible(m_on);
}

void MeetingAnnotation::onRecvAnnotationAction(AnnotationAction action, bool isRaised)
{
    // Waits for the next turn of the event loop, so the bar is raised after the current event has
    // been handled.
    if (isRaised)
        QTimer::singleShot(0, this, [this] { emit sigRaiseBottomBar(); });
    switch (action) {
    case AnnotationMouse:
        if (m_dual)
            m_dual->setContentAnnotationPenState(false);
        emit sigStatePagePassThrough(false);
        m_penActive = false;
        break;
    case AnnotationPencil:
    case AnnotationHighlighter:
    case AnnotationEraser:
        if (m_dual)
            m_dual->setContentAnnotationPenState(true);
        // Kept when the mouse is chosen later, so currentTool() still names the last drawing tool
        // while penActive() is false.
        m_tool = action;
        m_penActive = true;
        break;
    case AnnotationClose:
        // A second close within 1000 ms is dropped, so the closing steps run once for a burst of
        // such actions. Other actions are not held back.
        if (m_closeGuard)
            return;
        m_closeGuard = true;
        closeAnnotationState(false);
        emit sigShareToolbarPassThrough(false);
        QTimer::singleShot(1000, this, [this] { m_closeGuard = false; });
        break;
    case AnnotationSave:
        // Needs live content and no save dialog already open. The chosen folder arrives later
        // through saveFileFolderPath.
        if (m_contentLive && !m_handler->saveIsShow()) {
            QString name = m_facts.displayName ? m_facts.displayName() : QString();
            m_handler->saveSetFileFolderName(name);
            m_handler->saveShowDialog();
        }
        break;
    default:
        break;
    }
}

void MeetingAnnotation::onSponsorAnnotationAction(AnnotationAction action)
{
    // While a pen draws over the shared screen the sharing toolbar steps aside.
    emit sigShareToolbarPassThrough(action != AnnotationMouse && action != AnnotationClose && action != AnnotationSave);
    // Closes directly, without the 1000 ms guard of onRecvAnnotationAction, while saving shares
    // its path and checks.
    if (action == AnnotationClose)
        closeAnnotationState(false);
    else if (action == AnnotationSave)
        onRecvAnnotationAction(AnnotationSave, false);
}

void MeetingAnnotation::onStreamChanged()
{
    VideoCell* content = m_layout->contentVideoCell();
    if (!content)
        return;
    const QString contentUri = QString::fromUtf8(content->getVideoInfo().callUri.c_str());
    if (m_on && m_annotatedContent == contentUri)
        _applyToGrid(_toolBar(), m_on);
    // Without a content tile the method has returned above, so LockReleased waits for a later
    // stream list. The mark is cleared first, so annotation comes back once per release.
    if (m_closedByLock == LockReleased) {
        m_closedByLock = LockNone;
        m_on = true;
        m_annotatedContent = contentUri;
        showOrHideAnnotationToolbar();
        _applyToTiles();
    }
}

void MeetingAnnotation::closeForLockedCell()
{
    // closeAnnotationState clears m_on, so this mark is what remembers the closing.
    m_closedByLock = LockClosed;
    closeAnnotationState(false);
}

void MeetingAnnotation::onCellUnlocked()
{
    // Acts only after a closing by lock; other unlocks change nothing. Annotation is not switched
    // on here, because onStreamChanged first has to find the content tile.
    if (m_closedByLock == LockClosed)
        m_closedByLock = LockReleased;
}

void MeetingAnnotation::setShareDelegate(annotationdelegate* delegate)
{
    m_delegate = delegate;
    if (!m_delegate)
        return;
    // Qt::UniqueConnection keeps a delegate set twice from delivering each action twice; it works
    // with member functions, not with lambdas.
    connect(m_delegate, &annotationdelegate::sigSponsorAnnotationAction, this,
            &MeetingAnnotation::onSponsorAnnotationAction, Qt::UniqueConnection);
    connect(m_delegate, &annotationdelegate::sigSaveFailed, this, &MeetingAnnotation::sigSaveFailed,
            Qt::UniqueConnection);
}

void MeetingAnnotation::onSaveFolder(const QString& folder)
{
    // lastSaved() describes the latest save only, and is empty after a cancelled one.
    m_lastSaved.clear();
    const bool sharing = m_facts.sharing && m_facts.sharing();
    if (folder.isEmpty()) {
        if (sharing && m_delegate) {
            QString none;
            m_delegate->setDualcontentAnnotationSaveInfos(none);
        }
        return;
    }
    QString target = folder;
    int failed = 0;
    for (VideoCell* cell : m_layout->videoCells(true)) {
        // Tells a failure from a tile with nothing to save. Of three tiles, one saved, one drawn
        // but not written and one without a drawing, one path is listed, failed is 1 and one
        // message is sent.
        const bool drawn = cell->annotationLayer();
        const QString saved = cell->setDualcontentAnnotationSavePath(target);
        if (!saved.isEmpty())
            m_lastSaved << saved;
        else if (drawn)
            ++failed;
    }
    // Fault mended: a tile with a drawing whose picture could not be written
    // was dropped without a word; the user is told.
    if (failed)
        emit sigSaveFailed(tr("标注图片保存失败"));
    if (m_dual)
        m_lastSaved << m_dual->dualContentAnnotationSetSavePath(target);
    if (sharing && m_delegate) {
        const QString name = m_facts.localStreamName ? m_facts.localStreamName() : QString();
        // Safe form: the display name is cleaned into one file name inside the folder.
        QString path = ZkSafeFileName::uniquePng(
            folder, name,
            QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
        m_delegate->setDualcontentAnnotationSaveInfos(path);
        // A picture of the shared screen not written was told by the delegate.
        if (!m_delegate->lastSaved().isEmpty())
            m_lastSaved << m_delegate->lastSaved();
        // Returns before the check for an empty result below, since the delegate reports its own
        // failure through sigSaveFailed.
        m_lastSaved.removeAll(QString());
        return;
    }
    // Empty entries must go before the isEmpty() test, or a list holding just an empty text would
    // pass as a saved picture. The test of failed avoids a second message.
    m_lastSaved.removeAll(QString());
    // Fault mended: a folder confirmed and no picture written in it was a silent success.
    if (m_lastSaved.isEmpty() && !failed)
        emit sigSaveFailed(tr("标注图片保存失败"));
}

void MeetingAnnotation::setDualHandler(DualWindowHandler* handler)
{
    m_dual = handler;
    if (!m_dual)
        return;
    connect(m_dual, &DualWindowHandler::sigAnnotationCellAction, this, &MeetingAnnotation::onRecvAnnotationAction,
            Qt::UniqueConnection);
    connect(m_dual, &DualWindowHandler::sigAnnotationButtonClicked, this,
            &MeetingAnnotation::onDualWindowAnnotationButtonClicked, Qt::UniqueConnection);
}

void MeetingAnnotation::onDualWindowAnnotationButtonClicked()
{
    // onPushAnnotation does not look at m_disabled itself, so other callers need their own check.
    if (!m_disabled)
        onPushAnnotation();
}

void MeetingAnnotation::_applyToTiles()
{
    if (_dualDisabled())
        _applyToGrid(_toolBar(), m_on);
    else
        m_dual->setContentAnnotationState(_toolBar(), m_on, m_contentLive, nullptr);
}

bool MeetingAnnotation::_dualDisabled() const
{
    // Also true when the handler is unset or destroyed, so callers may use m_dual without a null
    // test once this returns false.
    return !m_dual || m_dual->disable();
}

void MeetingAnnotation::_applyToGrid(Annotation_ToolBar* bar, bool on)
{
    m_layout->setAnnotationState(bar, on, m_contentLive);
    // Repeated at each call because the grid may hold new tiles by then; tiles already connected
    // are not connected twice.
    for (VideoCell* cell : m_layout->videoCells(true)) {
        connect(cell, &VideoCell::sigAnnotationCellAction, this, &MeetingAnnotation::onRecvAnnotationAction,
                Qt::UniqueConnection);
    }
}

void MeetingAnnotation::reapplyAfterDualChange()
{
    if (!m_on)
        return;
    Annotation_ToolBar* bar = _toolBar();
    if (_dualDisabled()) {
        _applyToGrid(bar, true);
        return;
    }
    // The extra windows take over, then the grid is switched off, so its tiles do not stay in
    // annotation beside them.
    m_dual->setContentAnnotationState(bar, true, m_contentLive, nullptr);
    _applyToGrid(bar, false);
}

Annotation_ToolBar* MeetingAnnotation::_toolBar() const
{
    return qobject_cast<Annotation_ToolBar*>(m_handler->getAnnotattationToolbarPtr());
}
