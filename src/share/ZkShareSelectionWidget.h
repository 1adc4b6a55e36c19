#pragma once

#include "share/ShareSource.h"

#include "ui/framework/BaseFramelessWidget.h"

#include <QPoint>
#include <QVector>

class ZkShareSelectionCell;

namespace Ui {
class ZkShareSelectionWidget;
}

// The window in which the user picks what to share: the data source's items
// on pages of twelve, the start button and the sharing options. It starts
// nothing: its signals report the choice to the meeting window.
class ZkShareSelectionWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kItemsPerPage = 12;

    // hideForbid hides the box that forbids others to annotate.
    ZkShareSelectionWidget(QWidget* parent, ZkShareSelectionWidgetDataSource* dataSource, QPoint point,
                           bool hideForbid);
    ~ZkShareSelectionWidget() override;

    // Rebuilds the list from the data source; does not redraw.
    void updateDataSource();
    // Redraws the current page.
    void reloadItems();

    ShareSource selection() const { return m_selection; }
    int pageIndex() const { return m_page; }
    int itemCount() const { return m_sources.size(); }
    int options() const { return int(m_options); }
    ZkShareSelectionCell* item(int row, int column) const;

signals:
    void onShareClick(ShareSource source);
    void onStartCapture(ShareSource source);
    void onShareOptionChanged(int option);
    void onCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_shareButton_clicked();
    void onCloseClicked();
    void on_checkBox_audio_stateChanged(int state);
    void on_checkBox_fluent_stateChanged(int state);
    void on_checkBox_forbid_stateChanged(int state);
    void on_checkBox_hideWin_stateChanged(int state);
    void on_previousBtn_clicked();
    void on_nextBtn_clicked();

private:
    void _refreshShareOptions();
    void _refreshTurnPageBtn();
    void _refreshCurrentPage();
    void _onItemSelected(const ShareSource& source, bool doubleClick);
    void _optionChanged(unsigned bit, int state, const char* logText);
    void scanItems();

    Ui::ZkShareSelectionWidget* m_ui = nullptr;
    ZkShareSelectionWidgetDataSource* m_dataSource = nullptr;
    ShareSource m_selection;
    QVector<ShareSource> m_sources;
    unsigned m_options = 0;
    int m_page = 0;
    QPoint m_point;
};
