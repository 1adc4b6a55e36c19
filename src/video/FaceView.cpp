/*
 * Turns face reports into child marker widgets and keeps them in step with the latest report.
 * updateFacePositions first settles mode, face type and level, then restarts the clear timer and
 * either moves the one broadcast nameplate or matches reported faces to markers by face ID.
 * updateFaceInfos fills the markers whose ID fits. The child widgets themselves are the list of
 * markers, so one given to deleteLater stays in that list until the event loop removes it.
 */
#include "video/FaceView.h"

#include "app/UILog.h"
#include "video/FaceItem.h"
#include "video/FaceScanItem.h"
#include "video/NameplateItem.h"

#include <QSet>
#include <QTimerEvent>

namespace {
const char* const kFaceViewNameplate = "nameplate";
}

FaceView::FaceView(QWidget* parent) : QWidget(parent) {}

QList<FaceItem*> FaceView::faceItems() const
{
    return findChildren<FaceItem*>(QString(), Qt::FindDirectChildrenOnly);
}

void FaceView::updateFacePositions(const KorvSDK::ZkFace& face, FaceView::Level level, FaceView::Mode mode)
{
    if (isHidden())
        show();
    // A changed mode, face type or level only records itself: the markers
    // of the old one go, the next report draws the new ones.
    if (m_mode != int(mode)) {
        // m_mode and m_faceType start empty, so the first report records only the mode and the
        // second only the face type. With LevelMain the third records the level, as m_level starts
        // at LevelSmall, and the fourth is the first to draw.
        m_mode = int(mode);
        clearUI(false);
        return;
    }
    if (m_faceType != face.faceType) {
        m_faceType = face.faceType;
        return;
    }
    if (m_level != int(level)) {
        m_level = int(level);
        clearUI(true);
        return;
    }
    // Each report that gets this far pushes the clearing back by the full delay.
    if (m_clearTimerId != -1)
        killTimer(m_clearTimerId);
    m_clearTimerId = startTimer(kClearDelayMs, Qt::CoarseTimer);
    if (face.faceType == kBroadcastFaceType)
        _updateBroadcastNameplate(face, m_level);
    else
        _updateFaces(face, m_level);
}

void FaceView::_updateBroadcastNameplate(const KorvSDK::ZkFace& face, int level)
{
    if (face.details.size() <= 0)
        return;
    auto* nameplate =
        findChild<NameplateItem*>(QLatin1String(kFaceViewNameplate), Qt::FindDirectChildrenOnly);
    // One nameplate serves all broadcast reports; it is found again by its object name, which
    // clearUI also uses to spare it.
    if (!nameplate) {
        nameplate = new NameplateItem(true, this);
        nameplate->setObjectName(QLatin1String(kFaceViewNameplate));
    }
    nameplate->updateFace(face.details[0].position, level);
}

FaceItem* FaceView::_newItem()
{
    if (m_mode == ScanMode) {
        auto* item = new FaceScanItem(this);
        item->show();
        return item;
    }
    // Hidden until its identity arrives.
    return new NameplateItem(false, this);
}

void FaceView::_updateFaces(const KorvSDK::ZkFace& face, int level)
{
    // A snapshot: markers added below are not in it, so a later position with the same ID cannot
    // take one of them.
    const QList<FaceItem*> candidates = faceItems();
    QSet<int> unmatched;
    for (int i = 0; i < candidates.size(); ++i) {
        candidates.at(i)->setUpdateState(false);
        unmatched.insert(i);
    }
    const int reported = face.details.size() > 0 ? face.details.size() : 0;
    UILogImpl("UI", 2, "Face => positionVec.length()=%d list size=%d", reported, int(candidates.size()));
    const int mode = m_mode.value_or(-1);
    for (int p = 0; p < reported; ++p) {
        const KorvSDK::ZkFacePosition& position = face.details[p].position;
        auto take = [&](int faceId) {
            for (int i = 0; i < candidates.size(); ++i) {
                FaceItem* item = candidates.at(i);
                // isUpdated stops one marker from serving two positions of the same report.
                if (item->mode() != mode || item->faceId() != faceId || item->isUpdated())
                    continue;
                item->setVideoWidth(m_videoWidth);
                item->setVideoHeight(m_videoHeight);
                item->updateFace(position, level);
                item->setUpdateState(true);
                UILogImpl("UI", 2, "Face => update find face x=%d y=%d faceID=%d", int(position.left),
                          int(position.top), position.faceId);
                unmatched.remove(i);
                return true;
            }
            return false;
        };
        if (take(position.faceId))
            continue;
        // A marker that lost its face may carry a new one.
        if (candidates.size() >= reported && position.faceId != -1 && !candidates.isEmpty() && take(-1))
            continue;
        // With markers 5 and 9 and a report of faces 5 and 7, marker 5 moves, face 7 gets a new
        // marker, and 9 stays in unmatched to be deleted.
        FaceItem* item = _newItem();
        UILogImpl("UI", 2, "Face => add x=%d y=%d", int(position.left), int(position.top));
        item->setVideoWidth(m_videoWidth);
        item->setVideoHeight(m_videoHeight);
        item->updateFace(position, level);
    }
    for (int i : qAsConst(unmatched)) {
        UILogImpl("UI", 2, "Face => Delete ");
        candidates.at(i)->deleteLater();
    }
}

void FaceView::updateFaceInfos(const QList<FaceInfo>& infos)
{
    const QByteArray firstName = infos.isEmpty() ? QByteArray() : infos.first().name().toUtf8();
    UILogImpl("UI", 2, "face info test 222 %s", firstName.constData());
    // Infos that come while the view is hidden are dropped, not kept for later.
    if (isHidden())
        return;
    const QList<FaceItem*> items = faceItems();
    for (const FaceInfo& info : infos) {
        for (FaceItem* item : items) {
            UILogImpl("UI", 2, "face info test 333 %s %d %d", firstName.constData(), item->faceId(),
                      info.faceId);
            if (item->faceId() != info.faceId)
                continue;
            UILogImpl("UI", 2, "face info test444");
            item->updateFaceInfo(info);
            item->show();
        }
    }
}

void FaceView::clearUI(bool all)
{
    if (m_clearTimerId != -1) {
        killTimer(m_clearTimerId);
        m_clearTimerId = -1;
    }
    UILogImpl("UI", 2, "Face => cleanUI");
    for (FaceItem* item : faceItems()) {
        if (!all && item->objectName() == QLatin1String(kFaceViewNameplate))
            continue;
        // The marker remains a child until the event loop deletes it; -2 keeps a report arriving
        // before then from finding it by its old ID or by the -1 used for reuse.
        item->setFaceId(-2);
        item->hide();
        item->deleteLater();
    }
}

void FaceView::timerEvent(QTimerEvent* event)
{
    // Qt timers repeat; clearUI kills this one, so it fires once per silence.
    if (event->timerId() == m_clearTimerId)
        clearUI(true);
    else
        QWidget::timerEvent(event);
}

void FaceView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Boxes belong to the old size; the next report shows the view again.
    // (A size given while hidden arrives when shown and moved no box.)
    if (isVisible())
        hide();
    // This nameplate's place follows from the parent's size and its own height, so it can be moved
    // without waiting for a report.
    if (m_faceType == kBroadcastFaceType) {
        if (auto* nameplate =
                findChild<NameplateItem*>(QLatin1String(kFaceViewNameplate), Qt::FindDirectChildrenOnly))
            nameplate->parentResize();
    }
}
