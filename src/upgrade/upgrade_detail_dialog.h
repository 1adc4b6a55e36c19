#pragma once

#include "ui/framework/FramelessDialog.h"
#include "app/ZkUpgradeTypes.h"

#include <QLayout>

namespace Ui {
class upgrade_detail_dialog;
}

// The larger upgrade prompt with the release notes. Like the compact prompt it
// is restyled per phase and only reports its buttons; in the bank edition it
// offers no download, only a reminder, or a final notice that quits.
class upgrade_detail_dialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit upgrade_detail_dialog(QWidget* parent = nullptr);
    ~upgrade_detail_dialog() override;

    void setCustomDialogStyle(UpgradeDialogType type, QString version, QString notes, bool final);
    void setStatusContent(const QString& text);

    UpgradeDialogType currentType() const { return dialogType; }

signals:
    void sgOKClickAction(UpgradeDialogType type);
    void sgLaterClickAction(UpgradeDialogType type);
    void sgCloseClickAction(UpgradeDialogType type);

public slots:
    void onDownloadPercent(int value);
    void btOKClickAction();
    void btLaterClickAction();
    void btCloseAction();

protected:
    // The prompt stays where it opened.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}

private:
    void _setLayoutsConstraint(QLayout::SizeConstraint constraint);

    Ui::upgrade_detail_dialog* m_ui = nullptr;
    UpgradeDialogType dialogType = UpgradeDialogTypeNewVersion;
    bool forceQuit = false;
};
