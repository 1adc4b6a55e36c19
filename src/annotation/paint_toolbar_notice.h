#pragma once

#include "ui/framework/FramelessDialog.h"

class ImageButton;
class QLabel;
class QPushButton;

class Ui_paint_toolbar_notice
{
public:
    QWidget* widget = nullptr;
    QLabel* label = nullptr;
    ImageButton* bt_close = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* pushButton_2 = nullptr;
    QPushButton* pushButton = nullptr;

    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);
};

// The confirmation of the three drawing actions that affect everybody:
// 1 close the whiteboard, 2 clear the whiteboard, 3 clear all annotations.
class paint_toolbar_notice : public FramelessDialog
{
    Q_OBJECT

public:
    paint_toolbar_notice(int type, QWidget* parent = nullptr);
    ~paint_toolbar_notice() override;

    // Type 1: whether this participant may close the whiteboard for all.
    void setWhiteboardEnabled(bool enabled);
    int type() const { return m_type; }
    QString title() const;
    QString message() const;

signals:
    void clearDraw();
    void closeWhiteboard();
    void clearAnnotation(bool flag);
    void sigClosed();

public slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void _applyTexts();

    Ui_paint_toolbar_notice* ui;
    int m_type;
    bool m_mayClose = true;
};
