/*
 * Runs the settings panel for virtual backgrounds, beauty effects and filters, with a live camera
 * preview. Section numbers equal tab indexes: 0 backgrounds, 1 beauty, 2 filters. fetchItems asks
 * ZkAIVideoManager for a section, onItemsChanged fills that section's grid, and clicks and slider
 * moves go back to the manager. Showing the panel takes a video cell from ZkRenderManager and
 * starts the SDK preview; hiding or deleting the panel stops the preview and gives the cell back.
 */
#include "settings/AIVideoSetting.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "settings/BaseTabBarTitleWidget.h"
#include "settings/VideoEffectItem.h"
#include "settings/VirtualBackgroundItem.h"
#include "settings/ZkEffectTilePainting.h"
#include "settings/ZkSettingsResources.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/ZkBubbleWidget.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "video/ZkContainerWidget.h"
#include "ui_AIVideoSetting.h"
#include "video/ZkRenderManager.h"
#include "video/ZkVideoCell.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QtMath>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_setting_aivideo.qss";
// The source id that preview frames carry; onVideoFrameReady drops frames with another one.
const char kLocalPreviewId[] = "LocalPreviewID";
constexpr Qt::WindowFlags kSubWindowFlags = Qt::WindowFlags(0x12);
} // namespace

// Gives the three grids the same set-up: no headers, no grid lines, no selection, and cells as
// large as the delegate asks for. A QTableView owns neither its model nor its delegate, so the
// caller has to keep both alive as long as the view.
void setupList(QTableView& view, QStandardItemModel* model, QAbstractItemDelegate* delegate)
{
    view.setShowGrid(false);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.setSelectionBehavior(QAbstractItemView::SelectItems);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    view.setItemDelegate(delegate);
    view.setModel(model);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view.viewport()->setAttribute(Qt::WA_Hover);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

ZkAIVideoSetting* ZkAIVideoSetting::create(bool embedded, bool canUse, QWidget* parent)
{
    return new AIVideoSetting(embedded, canUse, parent);
}

AIVideoSetting::AIVideoSetting(bool embedded, bool canUse, QWidget* parent)
    : ZkAIVideoSetting(parent), ui(new Ui::AIVideoSetting), m_embedded(embedded)
{
    // The panel behaves alike whatever the caller was told about the permission.
    Q_UNUSED(canUse)
    ZkSettingsResources::ensureLoaded();
    ZkAIVideoManager* manager = ZkAIVideoManager::instance();
    ui->setupUi(this);
    connect(ui->videoContainer, &BaseWidget::onDidResize, this, &AIVideoSetting::onVideoContainerResize);
    connect(ui->closeBtn, &QPushButton::clicked, this, &AIVideoSetting::onCloseWindow);
    connect(manager, &ZkAIVideoManager::onAddItemFail, this, &AIVideoSetting::onAddItemFail);
    setTitleBar(ui->titleView, true);
    setWindowTitle(tr("虚拟背景"));
    // Embedded in another window, the panel gives up its own shadow and cannot be dragged;
    // standing alone, it gets window flags of its own.
    if (embedded) {
        enableShadowEffect(false);
        setMoveEnable(false);
    } else {
        setWindowFlags(windowFlags() | kSubWindowFlags);
    }
    setStyleSheet(AutoResizeHandler::readStyleSheet(QString::fromLatin1(kStyleSheet)));
    // Has to run before _initTableView, which hands the tile sizes chosen here to the delegates
    // and asks for the first items, laid out by m_vbColumns.
    _adjust(embedded);
    _initRender();
    _initTableView(embedded);
    // Both filters lead to eventFilter, which swallows the wheel on the tab bar and shows or hides
    // the level number over the slider.
    ui->itemContainer->tabBar()->installEventFilter(this);
    ui->effectSlider->installEventFilter(this);

    // The first tab's title is a widget placed on the tab, so the tab bar does not update it:
    // onItemContainerClicked keeps its selected look in step and changeEvent its text.
    m_vbTitle = new BaseTabBarTitleWidget(nullptr, tr("虚拟背景"));
    m_vbTitle->setSelected(true);
    ui->itemContainer->tabBar()->setTabButton(0, QTabBar::LeftSide, m_vbTitle);
    ui->beautyTab->hide();
    ui->filterTab->hide();
    _retitleEffectTabs();
    manager->onCanUseVideoVirtualBackground(true);
}

AIVideoSetting::~AIVideoSetting()
{
    // Fault mended: a panel deleted while shown gets no hide event, so the
    // SDK preview would keep the camera capturing with no panel left to stop it.
    _stopRender();
    // After a normal hide, m_rendering is false and m_cell is null, so neither this call nor the
    // one before it does anything.
    _releaseCell();
    delete ui;
}

QStandardItemModel* AIVideoSetting::model(int section) const
{
    // A section other than 0 or 1 gets the filter model.
    return section == 0 ? m_vbModel : section == 1 ? m_beautyModel : m_filterModel;
}

// Sets the measures for the two forms of the panel. Background tiles are 16:9 in both: 112 x 63
// embedded, 80 x 45 in a window. The column counts must agree with lastColumn in onHoverEnter,
// which is 4 for five columns and 3 for four.
void AIVideoSetting::_adjust(bool embedded)
{
    ui->titleView->setVisible(!embedded);
    if (embedded) {
        m_vbColumns = 5;
        m_levelMargin = 100;
        m_levelHeight = 40;
        m_vbSize = QSize(112, 63);
        m_vbSpacing = QPoint(4, 4);
        m_effectSize = QSize(64, 64);
        m_effectSpacing = QPoint(8, 14);
    } else {
        resize(420, 462);
        m_vbColumns = 4;
        m_levelMargin = 40;
        m_levelHeight = 32;
        m_vbSize = QSize(80, 45);
        m_vbSpacing = QPoint(2, 4);
        m_effectSize = QSize(48, 48);
        m_effectSpacing = QPoint(2, 8);
    }
}

void AIVideoSetting::_initRender()
{
    ui->videoContainer->setPressedEnable(false);
    m_previewLayout = new QHBoxLayout(ui->videoContainer);
    m_previewLayout->setSpacing(0);
    m_previewLayout->setContentsMargins(0, 0, 0, 0);
    ui->effectLevel->raise();
    ui->effectLevel->hide();
    // A queued connection can carry a frame only if its type is registered, which matters when the
    // signal comes from another thread.
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    connect(ui->clearBtn, &QToolButton::pressed, this, &AIVideoSetting::onPressClear);
    connect(ui->clearBtn, &QToolButton::released, this, &AIVideoSetting::onReleaseClear);
    connect(ui->effectSlider, &QSlider::valueChanged, this, &AIVideoSetting::onEffectSliderChanged);
    // sliderMoved is emitted for dragging but not for setValue, so a level set by _refreshEffectUI
    // does not bring up the number.
    connect(ui->effectSlider, &QSlider::sliderMoved, this, [this] { _currentEffectLevelLabel()->show(); });
}

void AIVideoSetting::_initTableView(bool embedded)
{
    auto* vbDelegate = new VirtualBackgroundItem(m_vbSize, m_vbSpacing, ui->vbList, embedded);
    m_vbModel = new QStandardItemModel(ui->vbList);
    setupList(*ui->vbList, m_vbModel, vbDelegate);
    connect(vbDelegate, &VirtualBackgroundItem::onDidClickCloseBtn, this, &AIVideoSetting::onDidClickCloseBtn);
    connect(vbDelegate, &VirtualBackgroundItem::onDidClick, this, &AIVideoSetting::onDidClick);
    connect(ui->vbList, &ZkTableView::onHoverEnter, this, &AIVideoSetting::onHoverEnter);
    connect(ui->vbList, &ZkTableView::onHoverLeave, this, &AIVideoSetting::onHoverLeave);
    // Creates the tip bubble early and keeps it hidden until the mouse reaches the add tile.
    tipsView()->hide();

    auto* beautyDelegate = new VideoEffectItem(m_effectSize, m_effectSpacing, true, ui->beautyList);
    m_beautyModel = new QStandardItemModel(ui->beautyList);
    setupList(*ui->beautyList, m_beautyModel, beautyDelegate);
    connect(beautyDelegate, &VideoEffectItem::onDidClick, this, &AIVideoSetting::onDidClick);

    auto* filterDelegate = new VideoEffectItem(m_effectSize, m_effectSpacing, false, ui->filterList);
    m_filterModel = new QStandardItemModel(ui->filterList);
    setupList(*ui->filterList, m_filterModel, filterDelegate);
    connect(filterDelegate, &VideoEffectItem::onDidClick, this, &AIVideoSetting::onDidClick);

    ZkAIVideoManager* manager = ZkAIVideoManager::instance();
    // Connected before the fetch below, so that an answer given during that call is not missed.
    connect(manager, &ZkAIVideoManager::onItemsChanged, this, &AIVideoSetting::onItemsChanged);
    connect(ui->itemContainer, &QTabWidget::currentChanged, this, &AIVideoSetting::onItemContainerClicked);
    ui->itemContainer->setCurrentIndex(0);
    // Setting the current tab emits nothing when tab 0 is already current, so the first fetch is
    // made explicitly.
    manager->fetchItems(0);
}

void AIVideoSetting::_retitleEffectTabs()
{
    // The form leaves these titles empty; without them the two tabs could not be found.
    ui->itemContainer->setTabText(1, tr("美颜"));
    ui->itemContainer->setTabText(2, tr("滤镜"));
}

// ---- Grids ----

void AIVideoSetting::onItemsChanged(const QList<AIItem>& list, int section)
{
    // The effect tiles are smaller than the backgrounds, so their grids get two more columns: 7
    // embedded, 6 in a window.
    if (section == 0)
        _loadData(list, *m_vbModel, m_vbColumns);
    else if (section == 1)
        _loadData(list, *m_beautyModel, m_vbColumns + 2);
    else if (section == 2)
        _loadData(list, *m_filterModel, m_vbColumns + 2);
    _refreshEffectUI(section);
}

void AIVideoSetting::_loadData(const QList<AIItem>& list, QStandardItemModel& model, int columns)
{
    // Items fill the grid row by row: with 5 columns, item 7 lands in row 1, column 2. setItem
    // enlarges the model when needed and deletes the cell it replaces.
    for (int i = 0; i < list.size(); ++i) {
        auto* cell = new QStandardItem(list.at(i).name);
        cell->setData(QVariant::fromValue(list.at(i)), ZkEffectTiles::kItemRole);
        model.setItem(i / columns, i % columns, cell);
    }
    // The one row right after the last used row goes; stale cells are cleared below.
    const int lastRow = list.isEmpty() ? -1 : (list.size() - 1) / columns;
    if (model.rowCount() > lastRow + 1)
        model.removeRow(lastRow + 1);
    const int cells = model.rowCount() * model.columnCount();
    // With 7 items in 5 columns and two rows, positions 7 to 9 are emptied, so tiles of an
    // earlier, longer list lose their item.
    for (int position = list.size(); position < cells; ++position) {
        if (QStandardItem* stale = model.item(position / model.columnCount(), position % model.columnCount()))
            stale->setData(QVariant(), ZkEffectTiles::kItemRole);
    }
}

void AIVideoSetting::onItemContainerClicked(int index)
{
    // The title is created after _initTableView, whose setCurrentIndex can already lead here, so
    // it may still be null.
    if (m_vbTitle)
        m_vbTitle->setSelected(index == 0);
    ZkAIVideoManager::instance()->fetchItems(index);
}

void AIVideoSetting::_refreshEffectUI(int section)
{
    // Items can arrive for a tab that is not on screen; the slider and m_current belong to the
    // visible tab and must not change then.
    if (section != ui->itemContainer->currentIndex())
        return;
    if (section == 0) {
        ui->effectLevel->hide();
        return;
    }
    // Has to be set before setValue below. A changed value runs onEffectSliderChanged, which
    // writes the level into m_current and sends it to the manager; with the old selection still in
    // place, the level would go to the wrong effect.
    m_current = ZkAIVideoManager::instance()->getSelectedItem(section);
    // An index below 1 stands for no adjustable effect, so there is no level to show.
    if (m_current.index < 1) {
        ui->effectSlider->setValue(0);
        ui->effectLevel->hide();
    } else {
        ui->effectSlider->setValue(m_current.level);
        ui->effectLevel->show();
    }
    // Repeated here because setValue emits nothing when the slider already has that value.
    ui->clearBtn->setEnabled(ui->effectSlider->value() >= 1);
}

void AIVideoSetting::onEffectSliderChanged(int value)
{
    // Backgrounds have no level, so a slider change on tab 0 must not reach the manager.
    if (ui->itemContainer->currentIndex() == 0)
        return;
    ui->clearBtn->setEnabled(value >= 1);
    m_current.level = value;
    ZkAIVideoManager::instance()->updateEffectLevel(m_current, true);
}

void AIVideoSetting::onPressClear()
{
    // Works on a copy: m_current and the slider keep the level for onReleaseClear. With a level of
    // 60, pressing sends 0 and letting go sends 60 again, so the user sees the plain picture while
    // the button is held.
    AIItem plain = m_current;
    plain.level = 0;
    ZkAIVideoManager::instance()->updateEffectLevel(plain, false);
}

void AIVideoSetting::onReleaseClear()
{
    ZkAIVideoManager::instance()->updateEffectLevel(m_current, false);
}

QLabel* AIVideoSetting::_currentEffectLevelLabel()
{
    // Created on first use, then moved and given new text on each call.
    if (!m_levelLabel) {
        m_levelLabel = new QLabel(ui->effectLevel);
        m_levelLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_levelLabel->setStyleSheet(
            QStringLiteral("font-size:10px; font-weight:400; color:rgba(255, 255, 255, 0.8);"));
        m_levelLabel->setMinimumWidth(16);
        m_levelLabel->setMaximumHeight(12);
    }
    const QRect slider = ui->effectSlider->geometry();
    const int maximum = ui->effectSlider->maximum();
    // The handle's place as a fraction from 0 to 1; a maximum of 0 would otherwise divide by zero.
    const float f = maximum > 0 ? float(ui->effectSlider->sliderPosition()) / float(maximum) : 0.0f;
    const float c = f < 0.5f ? 15.0f : 5.0f;
    // The number follows the handle, shifted by 15 pixels in the left half and 5 in the right. For
    // a slider from 0 to 207 with maximum 100, position 25 gives 200 * 0.25 + 15 = 65 and position
    // 50 gives 105.
    m_levelLabel->move(int(slider.left() + (slider.right() - slider.left() - 7) * f + c), 1);
    m_levelLabel->setText(QString::number(ui->effectSlider->sliderPosition()));
    m_levelLabel->adjustSize();
    return m_levelLabel;
}

// ---- Clicks ----

void AIVideoSetting::onDidClick(const QModelIndex& index)
{
    AIItem item = ZkEffectTiles::itemAt(index);
    UILogImpl("UI", 2, "%s-1 %d %d", "onDidClick", item.type, item.index);
    // Type 0 with index -1 is the tile for adding a picture. It starts the adding and is never
    // selected, so the second log line appears just for a selection.
    if (item.type == 0 && item.index == -1) {
        ZkAIVideoManager::instance()->addItem(*this);
        return;
    }
    UILogImpl("UI", 2, "%s-2 %d %d", "onDidClick", item.type, item.index);
    ZkAIVideoManager::instance()->selectItem(item);
}

void AIVideoSetting::onDidClickCloseBtn(const QModelIndex& index)
{
    // The QPointer turns null if the dialog is deleted while it is shown, so the test before
    // deleteLater does not touch a dead object.
    QPointer<ZkDialog> dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    dialog->setTitle(tr("删除图片"));
    dialog->setSubTitle(tr("背景图片删除后需重新上传，确定删除此图片？"));
    dialog->addButton(tr("取消"), ZkDialogButton::White);
    dialog->addButton(tr("确定"), ZkDialogButton::Blue);
    // Sign 1 goes on to delete; any other answer leaves the picture in place.
    connect(dialog, &ZkDialog::clickedButton, this, [index](int sign) {
        if (sign != 1)
            return;
        AIItem item = ZkEffectTiles::itemAt(index);
        ZkAIVideoManager::instance()->deleteItem(item);
    });
    dialog->showCenter(nullptr, true);
    if (dialog)
        dialog->deleteLater();
}

// The manager decides the reason. The limits 160*160 and 10M are only message text here, so a
// changed limit needs new text as well.
void AIVideoSetting::onAddItemFail(ZkAIVideoManager::FailReason reason)
{
    QString text;
    switch (reason) {
    case ZkAIVideoManager::ImageTooSmall:
        text = tr("添加失败，图片最小支持160*160");
        break;
    case ZkAIVideoManager::FileTooLarge:
        text = tr("图片尺寸大于10M");
        break;
    case ZkAIVideoManager::FileError:
        text = tr("添加失败，文件可能已经损坏或编码格式暂不支持");
        break;
    // Other reasons end without a message.
    default:
        return;
    }
    ZkToast::instance()->showCustomToast(text, this, ZkToast::Centre, QStringLiteral("#ffffff"),
                                         QStringLiteral("#000000"), false, QString(), true, QPoint());
}

void AIVideoSetting::onCloseWindow()
{
    close();
}

// ---- Hover tip of the add tile ----

ZkBubbleWidget* AIVideoSetting::tipsView()
{
    // Created again after changeEvent has dropped it, which is how the tip gets its text in a new
    // language.
    if (!m_tips) {
        m_tips = new ZkBubbleWidget(QString(), ui->vbTab);
        m_tips->setSingleLine(true);
        m_tips->setText(tr("上传16:9比例图片效果最佳"));
    }
    return m_tips;
}

void AIVideoSetting::onHoverEnter(const QModelIndex& index)
{
    const AIItem item = ZkEffectTiles::itemAt(index);
    ZkBubbleWidget* tip = tipsView();
    // Only the add tile has a tip; moving on to another tile hides it.
    if (item.index != -1) {
        tip->hide();
        return;
    }
    const QRect cell = ui->vbList->visualRect(index);
    const QPoint global = ui->vbList->viewport()->mapToGlobal(cell.topLeft());
    const int width = cell.width();
    const int bw = tip->width();
    const int bh = tip->height();
    // The last column's index, which has to follow the column counts set in _adjust.
    const int lastColumn = m_embedded ? 4 : 3;
    int left = 0;
    // The bubble is aligned with the tile's left edge in the first column, with its right edge in
    // the last, and centred in between. setStartPos gets the distance from the bubble's centre to
    // the tile's: for a 112-pixel tile and a 200-pixel bubble that is -44, 44 and 0.
    if (index.column() == 0) {
        left = global.x();
        tip->setStartPos(width / 2 - bw / 2);
    } else if (index.column() == lastColumn) {
        left = global.x() + width - bw;
        tip->setStartPos(bw / 2 - width / 2);
    } else {
        left = global.x() + width / 2 - bw / 2;
        tip->setStartPos(0);
    }
    // Places the bubble above the tile, overlapping its top edge by 8 pixels.
    tip->move(left, global.y() - bh + 8);
    tip->raise();
    tip->show();
}

void AIVideoSetting::onHoverLeave(const QModelIndex& index)
{
    Q_UNUSED(index)
    tipsView()->hide();
}

// ---- Preview ----

void AIVideoSetting::showEvent(QShowEvent* event)
{
    ZkAIVideoSetting::showEvent(event);
    // A cell still held is used again; hideEvent gives it back, so a panel shown anew asks for
    // another. If none is available, the panel opens without a picture.
    if (!m_cell) {
        m_cell = ZkRenderManager::instance()->getZkVideoCell(0, ZkRenderOriginVideoEffect);
        if (m_cell) {
            m_cell->setLocalPreview(true);
            m_previewLayout->addWidget(m_cell);
            // Fault mended: the tile joins the preview after the level bar and
            // would cover it, the level out of the user's reach.
            ui->effectLevel->raise();
        }
    }
    // With the panel as context, the timer's call is dropped when the panel is destroyed first.
    QTimer::singleShot(kShowDelayMs, this, [this] {
        // Fault mended: hidden meanwhile, the panel gave its tile back; showing
        // the tile it no longer holds would crash.
        if (!m_cell)
            return;
        ui->videoContainer->show();
        m_cell->show();
    });
    _startRender();
}

void AIVideoSetting::hideEvent(QHideEvent* event)
{
    ZkAIVideoSetting::hideEvent(event);
    // Frames are disconnected before the cell is given back, the reverse of the order in
    // showEvent.
    _stopRender();
    ui->videoContainer->hide();
    _releaseCell();
}

void AIVideoSetting::_releaseCell()
{
    if (!m_cell)
        return;
    // The cell came from ZkRenderManager, so it is marked for recycling rather than deleted here.
    // Clearing m_cell makes a second call do nothing and makes onVideoFrameReady ignore late
    // frames.
    m_cell->setRecycle(true);
    m_previewLayout->removeWidget(m_cell);
    m_cell = nullptr;
}

void AIVideoSetting::_startRender()
{
    // m_rendering pairs each startPreview with one stopPreview. It also prevents a second
    // connection, which would deliver each frame twice.
    if (m_rendering)
        return;
    m_rendering = true;
    // Read once per start, so a changed mirror setting takes effect when the preview next starts.
    m_mirror = ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigVideoFrameReady, this, &AIVideoSetting::onVideoFrameReady);
    sdk->startPreview();
}

void AIVideoSetting::_stopRender()
{
    if (!m_rendering)
        return;
    m_rendering = false;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    disconnect(sdk, &KorvSdkAdaptor::sigVideoFrameReady, this, &AIVideoSetting::onVideoFrameReady);
    sdk->stopPreview();
}

void AIVideoSetting::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame)
{
    // The signal is not limited to the preview, so frames are sorted out by source id.
    if (!m_cell || dataSourceId != QLatin1String(kLocalPreviewId))
        return;
    m_cell->requestRender(videoFrame, m_mirror);
    m_cell->update();
}

// ---- Geometry and language ----

void AIVideoSetting::resizeEvent(QResizeEvent* event)
{
    ZkAIVideoSetting::resizeEvent(event);
    // Keeps the preview close to 16:9 as the panel's width changes: at a width of 420, 380 / 1.77
    // is rounded up to 215.
    ui->videoContainer->setFixedHeight(qCeil((width() - 40) / 1.77f));
}

void AIVideoSetting::onVideoContainerResize(QSize size, QSize oldSize)
{
    Q_UNUSED(oldSize)
    ui->effectLevel->resize(size.width() - 2 * m_levelMargin, m_levelHeight);
    // Keeps the level bar 8 pixels above the preview's bottom edge. In the window form, a
    // container of 380 x 215 gives a bar of 300 x 32 at (40, 175).
    ui->effectLevel->move(m_levelMargin, size.height() - 8 - m_levelHeight);
}

bool AIVideoSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (isVisible()) {
        // Swallowed because a QTabBar changes its current tab when the wheel turns over it.
        if (watched == ui->itemContainer->tabBar() && event->type() == QEvent::Wheel)
            return true;
        if (watched == ui->effectSlider) {
            // The number is shown while the mouse is over the slider; asking for the label also
            // moves it to the handle's current place.
            if (event->type() == QEvent::Enter) {
                _currentEffectLevelLabel()->show();
                return true;
            }
            if (event->type() == QEvent::Leave) {
                _currentEffectLevelLabel()->hide();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void AIVideoSetting::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange)
        return;
    // Writes the form's own texts back, so the tab titles set in code have to be applied again
    // after it.
    ui->retranslateUi(this);
    m_vbTitle->setTitle(tr("虚拟背景"));
    _retitleEffectTabs();
    const int current = ui->itemContainer->currentIndex();
    if (current == 1 || current == 2) {
        // Setting the same tab again would emit nothing. Going to tab 0 and back makes
        // currentChanged fire, and the section on screen is fetched anew.
        ui->itemContainer->setCurrentIndex(0);
        ui->itemContainer->setCurrentIndex(current);
    }
    if (m_tips) {
        // The bubble keeps its old text, so it is dropped here and tipsView builds a translated
        // one on next use.
        m_tips->close();
        m_tips->deleteLater();
        m_tips = nullptr;
    }
}

void AIVideoSetting::moveEvent(QMoveEvent* event)
{
    ZkAIVideoSetting::moveEvent(event);
    // The preview's overlays live in a window of their own: they move along.
    ZkContainerWidget::followHost(ui->videoContainer);
}
