#pragma once

#include "annotation/AnnotationTypes.h"
#include "annotation/paint_toolbar_color.h"
#include "annotation/paint_toolbar_notice.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QPointer>

class ImageButton;
class QLabel;
class QTimer;
class QToolButton;

class Ui_Annotation_ToolBar
{
public:
    QLabel* lb_mouse = nullptr;
    QToolButton* bt_mouse = nullptr;
    QLabel* lb_pencil = nullptr;
    QToolButton* bt_pencil = nullptr;
    QLabel* lb_markPen = nullptr;
    QToolButton* bt_markPen = nullptr;
    QLabel* lb_eraser = nullptr;
    QToolButton* bt_eraser = nullptr;
    QLabel* lb_clean = nullptr;
    QToolButton* bt_clean = nullptr;
    QLabel* lb_color = nullptr;
    QToolButton* bt_color = nullptr;
    QLabel* lb_save = nullptr;
    QToolButton* bt_save = nullptr;
    ImageButton* bt_close = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The one floating tool bar of all annotation layers: tool, colour, and the
// clear, save and close commands, reported through two signals.
class Annotation_ToolBar : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit Annotation_ToolBar(QWidget* parent = nullptr);
    ~Annotation_ToolBar() override;

    void updateActionColor(AnnotationAction& action, AnnotationColor& color) const;
    void resumeAnnotationAction();
    // Puts the pointer back in hand: the mouse becomes the current tool.
    void resumeAnnotationMouse();
    // Outside a meeting the tools and commands take no clicks and the
    // colour picker and an open clear confirmation go away.
    void setMeetingState(bool inMeeting);
    bool meetingState() const { return m_inMeeting; }

    QToolButton* toolButton(int action) const;
    QToolButton* commandButton(int action) const;
    QToolButton* colorButton() const;
    paint_toolbar_color* colorPopup() const { return m_colorPicker; }
    paint_toolbar_notice* clearNotice() const { return m_clearNotice; }
    int currentTool() const { return m_current; }
    int currentColor() const { return m_color; }

signals:
    void sigAnnotationAction(AnnotationAction action);
    void sigAnnotationColor(AnnotationColor color);

public slots:
    void onTimerEvent();
    void onRecvColorFlag(int num);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _clickTool(int tool);
    void changeClickState(int tool, bool selected);
    void _onClean();
    void _dropClearNotice(int delayMs);
    void _showColorPicker();

    Ui_Annotation_ToolBar* ui;
    int m_current = AnnotationPencil;
    int m_previous = AnnotationPencil;
    int m_color = AnnotationRed;
    QPointer<paint_toolbar_color> m_colorPicker;
    QPointer<paint_toolbar_notice> m_clearNotice;
    int m_countdown = 0;
    bool m_clickable = true;
    bool m_inMeeting = true;
    QTimer* m_tick;
};
