#pragma once

#include "ui/framework/FramelessDialog.h"

class Ui_AudioModeDialog;

// The audio-only notice: the meeting room went audio-only because it passed
// its call-duration limit, or that limit was lifted. One button; modal.
class AudioModeDialog : public FramelessDialog
{
    Q_OBJECT

public:
    enum DialogType {
        LimitLifted = 0,
        DurationExceeded = 1,
    };

    explicit AudioModeDialog(QWidget* parent);
    ~AudioModeDialog() override;

    void setDialogType(DialogType type);
    QString getCurrentTitle() const;
    QString getCurrentDesc() const;

private:
    Ui_AudioModeDialog* m_ui = nullptr;
    DialogType m_type = LimitLifted;
};
