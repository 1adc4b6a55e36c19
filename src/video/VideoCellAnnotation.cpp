// Annotation on a content tile: the tile creates the drawing layer, keeps it
// over the picture, relays its commands and saves pictures of the tile.
#include "video/VideoCell.h"

#include "annotation/Annotation.h"
#include "app/UILog.h"
#include "app/ZkSafeFileName.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/widgets/ZkToast.h"
#include "video/ZkVideoCoverProxyWidget.h"
#include "sdk/KorvSdkText.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace {

// The tile's area from its screen, at its corner in that screen's
// coordinates or, when not screenRelative, at its global corner.
QPixmap grabTile(const QWidget* tile, bool screenRelative)
{
    QScreen* screen = ZkUiCompat::screen(tile);
    if (!screen)
        return QPixmap();
    QPoint at = tile->mapToGlobal(QPoint(0, 0));
    if (screenRelative)
        at -= screen->geometry().topLeft();
    return screen->grabWindow(0, at.x(), at.y(), tile->width(), tile->height());
}

} // namespace

Annotation* VideoCell::setAnnotationState(Annotation_ToolBar* bar, bool on, bool second)
{
    UILogImpl("UI", 2, "[PAINT] %s _annotationFlag:%d  flag:%d  _videoInfo.isContent:%d", "setAnnotationState",
              int(_annotationFlag), int(on), int(_videoInfo.isContent));
    if (on != _annotationFlag) {
        _annotationFlag = on;
        m_annotationSecond = second;
        m_annotationBar = bar;
    }
    if (!on || !_videoInfo.isContent)
        _dropAnnotation();
    if (_annotationFlag && _videoInfo.isContent) {
        m_annotationSecond = second;
        m_annotationBar = bar;
        return m_annotation ? m_annotation.data() : annotation(bar, second);
    }
    return nullptr;
}

Annotation* VideoCell::annotation(Annotation_ToolBar* bar, bool second)
{
    if (!m_annotation) {
        UILogImpl("UI", 2, "[PAINT] %s ", "annotation");
        m_annotation = new Annotation(bar, false, nullptr, QPoint(0, 0));
        m_overlay->addWidget(m_annotation, Qt::AlignCenter);
        updateAnnotationGeometry();
        connect(m_annotation, &Annotation::sigAnnotationRecvContentAction, this, &VideoCell::onAnnotationCellAction);
        m_annotation->show();
        QString callUri = korvText(_videoInfo.callUri);
        m_annotation->setVideoCellContentInfo(callUri, second, m_dualWindow);
    }
    m_annotation->raise();
    annotationRaised();
    m_overlay->raise();
    return m_annotation;
}

Annotation* VideoCell::annotationLayer() const
{
    return m_annotation;
}

void VideoCell::resumeAnnotationState()
{
    if (!m_annotation || !_annotationFlag)
        return;
    _dropAnnotation();
    QTimer::singleShot(1000, this, [this] { annotation(m_annotationBar, m_annotationSecond); });
}

void VideoCell::setAnnotationMouseOrPan(bool drawing)
{
    if (m_annotation)
        m_annotation->setVisible(drawing);
}

void VideoCell::annotationRaised()
{
    emit sigAnnotationCellAction(AnnotationMouse, true);
}

void VideoCell::updateAnnotationGeometry()
{
    if (!m_annotation)
        return;
    const QSize cell = m_overlay->size();
    const int contentWidth = _videoInfo.contentWidth;
    const int contentHeight = _videoInfo.contentHeight;
    m_annotation->setContentGeometry(cell, QSize(contentWidth, contentHeight));
    const QRect content = contentWidth && contentHeight ? QRect(0, 0, contentWidth, contentHeight)
                                                        : QRect(0, 0, _videoInfo.videoWidth, _videoInfo.videoHeight);
    m_annotation->setRect(QRect(0, 0, cell.width(), cell.height()), content);
    m_annotation->raise();
    annotationRaised();
    m_overlay->raise();
}

void VideoCell::setDualWindowState(bool inExtraWindow)
{
    m_dualWindow = inExtraWindow;
}

void VideoCell::setDualContentRecyle(bool recycling)
{
    m_dualRecycle = recycling;
}

QString VideoCell::setDualcontentAnnotationSavePath(QString& folder)
{
    if (!m_annotation || m_dualRecycle)
        return QString();
    const QString path =
        ZkSafeFileName::uniquePng(folder, korvText(_videoInfo.displayName), _pictureTimeTail());
    const QPixmap picture = grabTile(this, false);
    if (picture.isNull() || !picture.save(path, "PNG")) {
        UILogImpl("UI", 1, "annotation picture not saved: %s", qUtf8Printable(path));
        return QString();
    }
    return path;
}

void VideoCell::onAnnotationCellAction(AnnotationAction action)
{
    emit sigAnnotationCellAction(action, false);
    if (action != AnnotationSave || m_annotationSecond || !m_annotation)
        return;
    m_annotation->isToolbarHide(true);
    const QPixmap picture = grabTile(this, true);
    const QString file = QFileDialog::getSaveFileName(nullptr, tr("另存为"),
                                                      QStringLiteral("C://ProgramData//Kestro//KestroClient"),
                                                      tr("*.png"));
    // Fault mended: a picture that could not be written is reported; left
    // silent the user would take the annotation for saved.
    if (!file.isEmpty() && (picture.isNull() || !picture.save(file, "PNG"))) {
        UILogImpl("UI", 1, "annotation picture not saved: %s", qUtf8Printable(file));
        ZkToast::instance()->show(window(), tr("标注图片保存失败"));
    }
    if (m_annotation)
        m_annotation->isToolbarHide(false);
}

QString VideoCell::_pictureTimeTail()
{
    return QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

void VideoCell::_dropAnnotation()
{
    if (m_annotation) {
        m_annotation->close();
        delete m_annotation;
        m_annotation = nullptr;
        m_overlay->lower();
    }
}

void VideoCell::_followAnnotation(const KorvSDK::ZkVideoStreamInfo& info)
{
    if (!m_annotation)
        return;
    if (info.isContent && _annotationFlag) {
        QString callUri = korvText(info.callUri);
        m_annotation->setVideoCellContentInfo(callUri, m_annotationSecond, m_dualWindow);
    }
    if (info.contentWidth != _videoInfo.contentWidth || info.contentHeight != _videoInfo.contentHeight) {
        _videoInfo.videoWidth = info.videoWidth;
        _videoInfo.videoHeight = info.videoHeight;
        _videoInfo.contentWidth = info.contentWidth;
        _videoInfo.contentHeight = info.contentHeight;
        updateAnnotationGeometry();
    }
}
