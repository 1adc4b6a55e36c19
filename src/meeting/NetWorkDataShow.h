#pragma once

#include "sdk/ZkCallStatistics.h"
#include "ui/framework/BaseFramelessWidget.h"

#include "meeting/NetworkCellWidget.h"

class QTableWidget;
class QTimer;

namespace Ui {
class NetWorkDataShow;
}

// The call's network and media statistics as a table, rebuilt every second
// while the window is shown. The meeting window opens it from the network
// icon and deletes it once it reports closeNetWorkDataShow.
class NetWorkDataShow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 1000;

    explicit NetWorkDataShow(QWidget* parent);
    ~NetWorkDataShow() override;

signals:
    // On every close; a close through the close button sends it twice.
    void closeNetWorkDataShow();

public slots:
    void onTimeout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* _timer();
    // Builds the table from `statistics`, keeping the scroll position.
    void _showStatistics(const ZkCallStatistics& statistics);
    void _onMaxClicked();
    // A new row at the end; the cells of `texts` from column `first`, each
    // spanning `spans` columns (1 when not given).
    void _addRow(const QStringList& texts, bool header, const QList<int>& spans = {});
    void _addTitle(const QString& title);
    void _addContentRows(const ZkCallStatistics& statistics);
    void _addPeopleRows(const ZkCallStatistics& statistics);

    Ui::NetWorkDataShow* m_ui = nullptr;
    QTableWidget* m_table = nullptr;
    QTimer* m_timer = nullptr;
    int m_rows = 0;
    int m_scrollValue = 0;
};
