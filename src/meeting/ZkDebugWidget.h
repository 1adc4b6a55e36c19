#pragma once

#include "ui/framework/BaseFramelessWidget.h"

namespace Ui {
class ZkDebugWidget;
}

// A hidden window for testers: the SDK's detailed media statistics, one
// text per tab, read when built and on "Refresh"; and the points at which
// the SDK records media dumps, handed over on "UpdateDumpFlags".
class ZkDebugWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit ZkDebugWidget(QWidget* parent = nullptr);
    ~ZkDebugWidget() override;

private slots:
    void on_Refresh_clicked();
    void on_bt_updateDump_clicked();
    void on_bt_saveDump_clicked();

private:
    void refresh();
    void _setDumpCheckbox();

    Ui::ZkDebugWidget* m_ui;
};
