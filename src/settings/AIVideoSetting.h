#pragma once

#include "settings/ZkAIVideoManager.h"
#include "settings/ZkAIVideoSetting.h"

#include <QPoint>
#include <QSize>

class BaseTabBarTitleWidget;
class QHBoxLayout;
class QLabel;
class QStandardItemModel;
class QTableView;
class QAbstractItemDelegate;
class SDKVideoFrameWrapper;
class ZkBubbleWidget;
class ZkVideoCell;

namespace Ui {
class AIVideoSetting;
}

// Prepares one effect grid: no grid lines or headers, no selection, cells
// sized by the delegate, hover on the viewport.
void setupList(QTableView& view, QStandardItemModel* model, QAbstractItemDelegate* delegate);

// The video-effects panel: a live local preview with an effect-level bar over
// it, and one grid of tiles per section. The manager owns the catalogue, the
// choices and the SDK calls; the panel shows its lists and forwards clicks.
class AIVideoSetting : public ZkAIVideoSetting
{
    Q_OBJECT

public:
    static constexpr int kShowDelayMs = 100;

    AIVideoSetting(bool embedded, bool canUse, QWidget* parent);
    ~AIVideoSetting() override;

    Ui::AIVideoSetting* form() const { return ui; }
    ZkVideoCell* previewCell() const { return m_cell; }
    QStandardItemModel* model(int section) const;
    AIItem currentEffect() const { return m_current; }
    ZkBubbleWidget* hoverTip() const { return m_tips; }
    QLabel* levelLabel() const { return m_levelLabel; }

public slots:
    void onItemsChanged(const QList<AIItem>& list, int section);
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame);
    void onItemContainerClicked(int index);
    void onDidClick(const QModelIndex& index);
    void onDidClickCloseBtn(const QModelIndex& index);
    void onHoverEnter(const QModelIndex& index);
    void onHoverLeave(const QModelIndex& index);
    void onPressClear();
    void onReleaseClear();
    void onEffectSliderChanged(int value);
    void onVideoContainerResize(QSize size, QSize oldSize);
    void onCloseWindow();
    void onAddItemFail(ZkAIVideoManager::FailReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void _adjust(bool embedded);
    void _initRender();
    void _initTableView(bool embedded);
    void _loadData(const QList<AIItem>& list, QStandardItemModel& model, int columns);
    void _refreshEffectUI(int section);
    QLabel* _currentEffectLevelLabel();
    ZkBubbleWidget* tipsView();
    void _startRender();
    void _stopRender();
    void _releaseCell();
    void _retitleEffectTabs();

    Ui::AIVideoSetting* ui = nullptr;
    ZkVideoCell* m_cell = nullptr;
    // Takes the pushed preview frames while the preview runs.
    ZkBubbleWidget* m_tips = nullptr;
    QLabel* m_levelLabel = nullptr;
    BaseTabBarTitleWidget* m_vbTitle = nullptr;
    QStandardItemModel* m_vbModel = nullptr;
    QStandardItemModel* m_beautyModel = nullptr;
    QStandardItemModel* m_filterModel = nullptr;
    QHBoxLayout* m_previewLayout = nullptr;
    AIItem m_current;
    int m_vbColumns = 5;
    int m_levelMargin = 100;
    int m_levelHeight = 40;
    QSize m_vbSize{112, 63};
    QPoint m_vbSpacing{4, 4};
    QSize m_effectSize{64, 64};
    QPoint m_effectSpacing{8, 14};
    bool m_mirror = false;
    bool m_embedded = true;
    bool m_rendering = false;
};
