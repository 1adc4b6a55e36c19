#pragma once

#include "annotation/AnnotationTypes.h"
#include "sdk/UILine.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPen>
#include <QVector>
#include <QWidget>

#include <string>

class Annotation_ToolBar;
class KorvSdkAdaptor;

// The transparent drawing layer over shared content: each finished stroke
// shows for a second. Over a video tile it goes to the others through the
// SDK; over the participant's own shared screen (local share) it reaches them
// inside the captured picture, beside the others' lines.
class Annotation : public QWidget
{
    Q_OBJECT

public:
    Annotation(Annotation_ToolBar* toolbar, bool isLocalShare, QWidget* parent, QPoint zoomOrigin);

    void setContentGeometry(const QSize& cell, const QSize& content);
    void setRect(QRect view, QRect content);
    void setVideoCellContentInfo(QString& sourceId, bool filterBySource, bool);
    // Over one's own shared screen: takes over the tool bar's tool and colour
    // with the finer eraser of that mode.
    void setShareItemFocusContentInfo();
    void isToolbarHide(bool hide);
    void setZoomOrigin(const QPoint& origin) { m_zoomOrigin = origin; }
    // Local share: drawing is possible only while annotation is on and no save runs.
    void setAnnotationOn(bool on);
    void setSaving(bool saving);

    bool isLocalShare() const { return m_isLocalShare; }
    bool annotationOn() const { return m_annotationOn; }
    QString sourceId() const { return m_sourceId; }
    int tool() const { return m_tool; }
    QString colorText() const { return m_colorText; }
    float penWidth() const { return m_penWidth; }
    float penScale() const { return m_penScale; }
    QPoint layerOffset() const { return m_offset; }
    const QVector<ZkUI::UILine>& shownLines() const { return m_lines; }
    // The pen a record would be painted with; false when it is not painted here.
    bool preparePainter(QPainter& painter, const ZkUI::UILine& line);

signals:
    void sigAnnotationRecvContentAction(AnnotationAction action);

public slots:
    void recvAction(AnnotationAction action);
    void recvColor(AnnotationColor color);
    void onAnnotationRecvLine(const ZkUI::UILine& line);
    void onAnnotationClean();
    void onAnnotationLineRecvFeedback(std::string uuid);
    void timedelayClearList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sendLineToSDK(ZkUI::UILine& line);
    void removeLastLocalDrawedLine();
    void paintLines(QPainter& painter, const QVector<ZkUI::UILine>& lines);
    void updateActionColor(const ZkUI::UILine& line);
    QPoint posHandle(QPoint point) const { return point; }
    void _applyTool(int tool);
    // After a clean over one's own screen: at most one repaint a second.
    void _repaintAfterClean();

    Annotation_ToolBar* m_toolBar;
    bool m_isLocalShare;
    KorvSdkAdaptor* m_adaptor;
    bool m_pressed = false;
    bool m_filterBySource = false;
    ZkUI::UILine m_current;
    QVector<ZkUI::UILine> m_lines;
    QMap<QString, QPoint> m_joinPoints;
    QPen m_pen;
    QString m_sourceId;
    QRect m_viewRect;
    QRect m_contentRect;
    QString m_colorText = QStringLiteral("#ff6666");
    int m_tool = AnnotationPencil;
    float m_penWidth = 2.0f;
    float m_eraserWidth = 30.0f;
    float m_penScale = 1.0f;
    QPoint m_offset;
    QPoint m_zoomOrigin;
    QWidget* m_filteredParent = nullptr;
    bool m_annotationOn = false;
    bool m_saving = false;
    QElapsedTimer m_cleanRepaint;
};
