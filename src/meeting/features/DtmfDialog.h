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

signals:
    void sigDtmfDialogKeyChanged(QString key);

private slots:
    void on_bt_key1_clicked();
    void on_bt_key2_clicked();
    void on_bt_key3_clicked();
    void on_bt_key4_clicked();
    void on_bt_key5_clicked();
    void on_bt_key6_clicked();
    void on_bt_key7_clicked();
    void on_bt_key8_clicked();
    void on_bt_key9_clicked();
    void on_bt_key0_clicked();
    void on_bt_keystar_clicked();
    void on_bt_keypound_clicked();
    void on_bt_close_clicked();

private:
    void appendKey(const QString& key);

    Ui_DtmfDialog* m_ui = nullptr;
};
