/*
 * Keeps the visible play list in step with the media pack, and folds the panel away. Files enter
 * through the pack, and mediaAdded gives each one a row widget. The table rows, m_items and the
 * pack's entries share one numbering, so code that removes a file must remove it from all three.
 * Row widgets are released with deleteLater, because one of them may be the sender of the signal
 * being handled. Folding animates geometries directly and then fixes the panel's width, so that
 * the layout keeps the result.
 */
#include "share/ShareMediaPlayer.h"

#include "app/UILog.h"
#include "share/ShareMediaPack.h"
#include "share/ShareMediaPlayerForm.h"
#include "share/ZkPlayerMediaItem.h"
#include "share/ZkPlayerMenu.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTableWidget>

// The play-list panel of the media player: rows, adding and deleting files,
// the play-mode menu and folding the panel away.

namespace {
constexpr int kFoldMs = 100;
// Has to agree with the maximum width that setupUi gives playListContainer.
constexpr int kPanelWidth = 220;
constexpr int kRowHeight = 36;
} // namespace

void ShareMediaPlayer::updateMediaList(const QStringList& files)
{
    // Sharing that was running before the player opened is stopped only when the list already has
    // files. The flag is then cleared, so the request goes out once; a first call on an empty list
    // leaves it set.
    if (m_openedDuringSharing && m_pack->mediaCount() > 0) {
        emit mediaAction(ActionStopShare, 0);
        m_openedDuringSharing = false;
    }
    m_pack->addMedias(files);
}

void ShareMediaPlayer::replaceMediaList(const QStringList& files)
{
    // The old count n is also the index of the first new file. New files go in and playback moves
    // to entry n before the old ones are deleted from the front. With 2 old and 3 new files, the
    // new ones start at 2, 3 and 4 and end at 0, 1 and 2.
    const int n = m_pack->mediaCount();
    m_pack->addMedias(files);
    m_pack->replaceMedia(m_pack->at(n));
    for (int k = 0; k < n; ++k) {
        m_ui->playListWidget->removeRow(0);
        m_pack->deleteMedia(0);
        m_items.takeFirst()->deleteLater();
    }
    _updateSelected();
}

void ShareMediaPlayer::mediaAdded(int index, const QString& name)
{
    // The row has to exist before setCellWidget can fill it. The item is appended to m_items, so
    // index is expected to be the last row.
    m_ui->playListWidget->setRowCount(m_pack->mediaCount());
    auto* item = new ZkPlayerMediaItem(name);
    connect(item, &ZkPlayerMediaItem::deleteMedia, this, &ShareMediaPlayer::_onDeleteRequest);
    m_items.append(item);
    m_ui->playListWidget->setCellWidget(index, 0, item);
    m_ui->playListWidget->setRowHeight(index, kRowHeight);
    m_ui->playListWidget->setColumnWidth(0, kPanelWidth);
}

void ShareMediaPlayer::_onDeleteRequest(ZkPlayerMediaItem* item)
{
    // The row is looked up afresh because earlier deletions shift the numbering; an item no longer
    // listed gives -1 and is ignored.
    const int k = m_items.indexOf(item);
    if (k < 0)
        return;
    // Removing the row releases its widget later, never inside its own signal.
    m_ui->playListWidget->removeRow(k);
    m_pack->deleteMedia(k);
    // Deleting may have emptied the whole panel meanwhile.
    if (m_items.removeOne(item))
        item->deleteLater();
}

void ShareMediaPlayer::on_addBtn_clicked()
{
    emit mediaAction(ActionAdd, 3);
}

void ShareMediaPlayer::on_deleteBtn_clicked()
{
    // Playback is stopped while the pack still holds its files; only then are the rows, the pack,
    // the labels and the row widgets cleared.
    stop();
    m_ui->playListWidget->setRowCount(0);
    m_pack->clear();
    _resetLabels();
    _mediaItemsClear();
}

void ShareMediaPlayer::_resetLabels()
{
    m_ui->playListInfoLabel->setText(tr("0个本地文件"));
    m_timeLabel->setText(QStringLiteral("<font color = #e5ffffff >00:00/</font>") +
                         QStringLiteral("<font color = #99ffffff >00:00</font>"));
}

void ShareMediaPlayer::_mediaItemsClear()
{
    // A row may be the sender of the signal being handled: deleted later.
    for (ZkPlayerMediaItem* item : qAsConst(m_items))
        item->deleteLater();
    m_items.clear();
}

void ShareMediaPlayer::on_playListWidget_cellDoubleClicked(int row, int)
{
    // While playing, only a row other than the current one switches files; once stopped, any row
    // does, including the current one. In the paused state a double click does nothing.
    if ((row != m_pack->index() && m_state == StatePlaying) || m_state == StateStopped) {
        m_pack->replaceMedia(m_pack->at(row));
        _updateSelected();
    }
}

void ShareMediaPlayer::_updateSelected()
{
    // m_items must hold at least mediaCount() entries here. If the current index matches no row,
    // every row becomes Normal.
    const int current = m_pack->index();
    for (int i = 0; i < m_pack->mediaCount(); ++i) {
        m_items.at(i)->updateItemState(i == current ? ZkPlayerMediaItem::Selected : ZkPlayerMediaItem::Normal);
        UILogImpl("UI", 2, "%s, curFileType:%d,mediaIndex: %d, curMediastr: %s", "_updateSelected", m_currentKind,
                  current, m_pack->currentMedia().toUtf8().constData());
    }
}

void ShareMediaPlayer::on_playModeBtn_clicked()
{
    auto* menu = new ZkPlayerMenu(QMediaPlaylist::PlaybackMode(m_playMode), this);
    connect(menu, &ZkPlayerMenu::playModeChanged, this, &ShareMediaPlayer::_onPlayModeChosen);
    // The geometry is relative to playListActionContainer, so that widget does the mapping. A
    // button at y 8 and 16 high has its bottom at 23, which puts the menu at 28 in the container.
    const QRect button = m_ui->playModeBtn->geometry();
    menu->exec(m_ui->playListActionContainer->mapToGlobal(QPoint(button.x(), button.bottom())) + QPoint(0, 5));
}

void ShareMediaPlayer::_onPlayModeChosen(QMediaPlaylist::PlaybackMode mode)
{
    // Remembered so that the next menu opens with this mode; the pack applies it to the playing
    // order.
    m_playMode = mode;
    m_pack->setPlayMode(mode);
    QString name = QStringLiteral("playMode");
    if (mode == QMediaPlaylist::Loop)
        name = QStringLiteral("loop_play");
    else if (mode == QMediaPlaylist::Random)
        name = QStringLiteral("random_play");
    else if (mode == QMediaPlaylist::CurrentItemInLoop)
        name = QStringLiteral("signle_play");
    m_ui->playModeBtn->setStyleSheet(
        QStringLiteral("QPushButton{image: url(:/icons/%1_normal.png);  border: 0px;}"
                       "QPushButton:hover{image: url(:/icons/%1_hover.png);  border: 0px;}"
                       "QPushButton:pressed{image: url(:/icons/%1_click.png);  border: 0px;}")
            .arg(name));
}

// ---- Folding the panel ----

QString ShareMediaPlayer::foldStyleSheet(bool folded)
{
    // The picture shows what a press will do, so a folded panel gets expand, as in
    // :/icons/expand_hover.png.
    const QString name = folded ? QStringLiteral("expand") : QStringLiteral("fold");
    QString style;
    for (const auto& state : {std::make_pair("QPushButton", "normal"), std::make_pair("QPushButton:hover", "hover"),
                              std::make_pair("QPushButton:pressed", "click")}) {
        style += QStringLiteral("%1{color: cc000000;border-top-right-radius: 3px;border-bottom-right-radius: 3px;"
                                "border-image: url(:/icons/%2_%3.png);}")
                     .arg(QLatin1String(state.first), name, QLatin1String(state.second));
    }
    return style;
}

void ShareMediaPlayer::_createFoldButton()
{
    // The button is in no layout and floats over the container, so _placeFoldButton must position
    // it.
    m_foldBtn = new QPushButton(m_ui->videoContainer);
    m_foldBtn->setContentsMargins(0, 0, 0, 0);
    m_foldBtn->setStyleSheet(foldStyleSheet(false));
    connect(m_foldBtn, &QPushButton::pressed, this, &ShareMediaPlayer::_onFoldPressed);
}

void ShareMediaPlayer::_placeFoldButton()
{
    const QRect panel = m_ui->playListContainer->geometry();
    // Subtracting half of the height 96 centres the button: a panel from 0 to 399 gives 199 - 48 =
    // 151.
    m_foldBtn->setGeometry(m_ui->playListContainer->width(), (panel.top() + panel.bottom()) / 2 - 48, 20, 96);
}

void ShareMediaPlayer::_onFoldPressed()
{
    m_listFolded = !m_listFolded;
    _animateList(m_listFolded);
}

void ShareMediaPlayer::_animateList(bool fold)
{
    // The stored width is used because a folded panel's own width is 0 and could not serve as the
    // target for unfolding.
    const int w = m_panelWidth;
    const int h = m_ui->playListWidget->height();
    const QSize container = m_ui->videoContainer->size();
    const QRect button = m_foldBtn->geometry();
    auto* group = new QParallelAnimationGroup(this);
    auto animate = [group](QWidget* target, const QRect& from, const QRect& to) {
        auto* animation = new QPropertyAnimation(target, "geometry", group);
        animation->setDuration(kFoldMs);
        animation->setEasingCurve(QEasingCurve::Linear);
        animation->setStartValue(from);
        animation->setEndValue(to);
        group->addAnimation(animation);
        return animation;
    };
    QPropertyAnimation* panel = nullptr;
    // With w 220 and a container 960 wide, folding moves the button from 220 to 0 and widens the
    // picture to 960; unfolding ends with the picture at x 220 and 740 wide.
    if (fold) {
        panel = animate(m_ui->playListContainer, QRect(0, 0, w, h), QRect(0, 0, 0, h));
        animate(m_foldBtn, QRect(w, button.y(), button.width(), button.height()),
                QRect(0, button.y(), button.width(), button.height()));
        animate(m_ui->videoWidget, m_ui->videoWidget->geometry(), QRect(QPoint(0, 0), container));
    } else {
        panel = animate(m_ui->playListContainer, QRect(0, 0, 0, h), QRect(0, 0, w, h));
        animate(m_foldBtn, QRect(0, button.y(), button.width(), button.height()),
                QRect(w, button.y(), button.width(), button.height()));
        animate(m_ui->videoWidget, QRect(QPoint(0, 0), container),
                QRect(w, 0, container.width() - w, container.height()));
    }
    // All three animations last equally long, so the panel's end stands for the group's. Fixing
    // the width makes later layout passes keep the new state.
    connect(panel, &QPropertyAnimation::finished, this, [this, fold] {
        m_foldBtn->setStyleSheet(foldStyleSheet(fold));
        m_ui->playListContainer->setFixedWidth(fold ? 0 : kPanelWidth);
    });
    // The group deletes itself and its animations when done; if the player goes first, it deletes
    // the group as its child.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
