#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class ACEStatisticsDialog;
}

// The hidden switch for the audio echo canceller's debug files: explains
// where they go and, confirmed with its box ticked, asks for them.
class ACEStatisticsDialog : public FramelessDialog
{
    Q_OBJECT

public:
    ACEStatisticsDialog(QWidget* parent, const QString& directory);
    ~ACEStatisticsDialog() override;

    Ui::ACEStatisticsDialog* form() const { return ui; }

signals:
    void sigEnableAudioDump();

private:
    Ui::ACEStatisticsDialog* ui = nullptr;
};
