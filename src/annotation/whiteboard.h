/*
 * Declares the whiteboard window and the holder of its child widgets. Strokes are held twice, as
 * points in canvas units and as pixels in the canvas, and the points are what a new canvas is
 * redrawn from. The boolean members carry requests and states between event handlers, and
 * paintEvent settles those that concern the canvas.
 */
#pragma once

#include "annotation/paint_toolbar_notice.h"
#include "sdk/UILine.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPen>
#include <QPointer>

class ImageButton;
class KorvSdkAdaptor;
class QLabel;
class whiteboard_tool;

// The pointers are valid only after setupUi. The widgets belong to the form, so deleting this
// holder does not delete them.
class Ui_whiteboard
{
public:
    QWidget* title = nullptr;
    QLabel* label = nullptr;
    ImageButton* min = nullptr;
    ImageButton* max = nullptr;
    ImageButton* cancel = nullptr;
    QWidget* paint = nullptr;

    void setupUi(QWidget* form);
};

// The shared whiteboard: everybody's strokes on one canvas. Strokes travel
// in 0..1000 units of the whole window (title bar included), which every
// peer's whiteboard assumes.
class whiteboard : public BaseFramelessWidget
{
    Q_OBJECT

public:
    whiteboard(const QString& title, QWidget* parent = nullptr);
    ~whiteboard() override;

    void changeTitleName(QString name);
    void setWhiteboardEnabled(bool enabled);
    void setSavePicturePath(const QString& path);

    QString titleText() const;
    QString savePicturePath() const { return m_saveFolder; }
    whiteboard_tool* toolBar() const { return m_toolBar; }
    paint_toolbar_notice* closeNotice() const { return m_closeNotice; }
    const QImage& canvas() const { return m_canvas; }
    // Where the canvas is drawn in the window, and a canvas point in window coordinates.
    QPoint canvasOrigin() const;
    int action() const { return m_action; }
    QString color() const { return m_color; }
    const QPen& pen() const { return m_pen; }
    const QList<ZkUI::UILine>& localLines() const { return m_localLines; }
    const QMap<QString, QList<ZkUI::UILine>>& receivedLines() const { return m_recvLines; }
    bool receiving() const { return !m_firstShow; }

signals:
    void closewhiteboard();

public slots:
    void onCloseWhiteboard();
    void onClose();
    void onWhiteboardRecvLine(const ZkUI::UILine& line);
    void onWhiteboardClean();
    void onSendAction(int num);
    void onSendColor(int num);
    void onSavePicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void onScreenChanged(const QScreen* screen) override;

private:
    void init();
    void initImage();
    void reset();
    void getAllLines();
    void sendLineToSDK(ZkUI::UILine line);
    void changePenColor(int width, const QString& color);
    void redrawLocalLines(double sx, double sy);
    void redrawRecvLines(double sx, double sy);
    void _drawStored(QPainter& painter, ZkUI::UILine& line, double sx, double sy);
    QPoint _canvasPoint(const QPointF& local) const;
    void _toggleMaximized();
    void _applyToolCursor();
    void _updateMaxIcon();

    Ui_whiteboard* ui;
    // Has no parent and is deleted by the destructor.
    whiteboard_tool* m_toolBar = nullptr;
    QPointer<paint_toolbar_notice> m_closeNotice;
    bool m_overTitle = false;
    bool m_pressing = false;
    bool m_clean = false;
    // Raised by resizeEvent and _toggleMaximized, lowered by the paint that rebuilds the canvas.
    bool m_resized = false;
    bool m_screenChanged = false;
    bool m_mayClose = true;
    // True until the first request for all strokes; received lines are dropped while it holds.
    bool m_firstShow = true;
    // False makes received lines wait half a second for their repaint.
    bool m_repaintNow = true;
    bool m_saving = false;
    // Logical canvas size for which the stored points hold; the divisor when they are rescaled.
    QSizeF m_reference;
    // Tool number and stroke width in one: 2, 15 or 25, the last being the eraser.
    int m_action = 2;
    QString m_color = QStringLiteral("#2081bf");
    // The stroke in progress, empty between release and the next press.
    ZkUI::UILine m_current;
    QList<ZkUI::UILine> m_localLines;
    // Received pieces by line id, already mapped to this window.
    QMap<QString, QList<ZkUI::UILine>> m_recvLines;
    QMap<QString, QPoint> m_lastPoints;
    // Sized in device pixels but painted in logical units.
    QImage m_canvas;
    // Device pixels per logical unit of the current screen.
    double m_ratio = 1.0;
    QPen m_pen;
    KorvSdkAdaptor* m_adaptor;
    QString m_saveFolder;
};
