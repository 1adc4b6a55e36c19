#pragma once

#include "ui/framework/FramelessDialog.h"
#include "app/ZkUpgradeTypes.h"

#include <QMetaObject>

namespace Ui {
class UpgradeDialog;
}

// The compact upgrade prompt. One instance is restyled for every phase of an
// upgrade; its buttons only report the phase shown, the controller acts.
class UpgradeDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit UpgradeDialog(QWidget* parent = nullptr);
    ~UpgradeDialog() override;

    void setCustomDialogStyle(UpgradeDialogType type, QString version);
    void setContent(const QString& text);
    void setStatusContent(const QString& text);
    void onDownloadPercent(int value);
    void laterAction();

    UpgradeDialogType currentType() const { return dialogType; }

signals:
    void sgUpgradeClick(UpgradeDialogType type);
    void sgCloseUpgrade(UpgradeDialogType type);

public slots:
    void onUpgradeClickAction();
    void closeUpgrade();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _fitButtons();

    Ui::UpgradeDialog* m_ui = nullptr;
    UpgradeDialogType dialogType = UpgradeDialogTypeNewVersion;
    QMetaObject::Connection m_okAction;
};
