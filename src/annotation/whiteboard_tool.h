/*
 * Declares the whiteboard's floating tool bar together with the plain struct that holds its labels
 * and buttons. Choices leave the bar as signals, with one integer for the tool, another for the
 * colour and a separate signal for saving, while colours and clears come back in through slots.
 * The bar also refers to a colour popup and a clear notice, and keeps a timer, a countdown and one
 * flag per tool as its state.
 */
#pragma once

#include "annotation/paint_toolbar_color.h"
#include "annotation/paint_toolbar_notice.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QPointer>

class QLabel;
class QTimer;
class QToolButton;

class Ui_whiteboard_tool
{
public:
    QLabel* label_pencil = nullptr;
    QToolButton* bt_pencil = nullptr;
    QLabel* label_markpen = nullptr;
    QToolButton* bt_markpen = nullptr;
    QLabel* label_eraser = nullptr;
    QToolButton* bt_eraser = nullptr;
    QLabel* label_clear = nullptr;
    QToolButton* bt_clear = nullptr;
    QLabel* label_color = nullptr;
    QToolButton* bt_color = nullptr;
    QLabel* lb_save = nullptr;
    QToolButton* bt_save = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The whiteboard's floating tool bar: the tool number is also the pen width
// (2 pencil, 15 highlighter, 25 eraser), 0 asks for a clear for everybody.
class whiteboard_tool : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit whiteboard_tool(QWidget* parent = nullptr);
    ~whiteboard_tool() override;

    void hideColorToolbar();

    QToolButton* toolButton(int num) const;
    QToolButton* colorButton() const;
    paint_toolbar_color* colorPopup() const { return m_colorPopup; }
    paint_toolbar_notice* clearNotice() const { return m_clearNotice; }
    QWidget* saveButton() const;

signals:
    void sendActionNum(int num);
    void sendColorNum(int num);
    void sigSavePicture();

public slots:
    void onTimerEvent();
    void onRecvColorNum(int num);
    void onRecvClear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _choose(int num);
    void _onClear();
    void _showColorPopup();

    // A plain struct rather than a QObject, so no parent widget deletes it.
    Ui_whiteboard_tool* ui;
    // Turns null by itself once the popup is destroyed, so code using colorPopup() must test the
    // pointer first.
    QPointer<paint_toolbar_color> m_colorPopup;
    QPointer<paint_toolbar_notice> m_clearNotice;
    QTimer* m_hideTimer;
    bool m_pencil = true;
    bool m_markpen = false;
    bool m_eraser = false;
    int m_countdown = 0;
};
