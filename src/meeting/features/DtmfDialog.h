#pragma once

#include "ui/framework/BaseFramelessWidget.h"

class Ui_DtmfDialog;

// The keypad: keys 0 to 9, "*" and "#" for tones in the call. It shows the
// keys typed so far and hands each key on in a signal.
class DtmfDialog : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit DtmfDialog(QWidget* parent);
    ~DtmfDialog() override;

    void reset();
    QString value() const;

signals:
    void sigDtmfDialogKeyChanged(QString key);

private:
    void appendKey(const QString& key);

    Ui_DtmfDialog* m_ui = nullptr;
};
