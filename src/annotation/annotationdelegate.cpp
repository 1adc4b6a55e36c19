#include "annotation/annotationdelegate.h"

#include "annotation/Annotation.h"
#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkUiCompat.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

annotationdelegate::annotationdelegate(QWidget* parent, int horizontalInset, int verticalInset, bool applicationShare)
    : QObject(nullptr)
    , m_applicationShare(applicationShare)
    , m_parent(parent)
    , m_adaptor(KorvSdkAdaptor::getInstance())
    , m_horizontalInset(horizontalInset)
    , m_verticalInset(verticalInset)
{
    registerAnnotationMetaTypes();
}

annotationdelegate::~annotationdelegate()
{
    if (m_layer) {
        m_layer->close();
        delete m_layer;
    }
}

void annotationdelegate::updateAnnotation(int x, int y, int w, int h)
{
    m_region = QRect(x, y, w, h);
    if (m_layer)
        m_layer->setGeometry(m_region);
}

void annotationdelegate::updateMonitorName(QString& name)
{
    m_monitorName = name;
}

void annotationdelegate::isMonitorShare(Annotation_ToolBar*, bool monitorShare, bool contentLive, bool annotationOn)
{
    m_monitorShare = monitorShare;
    m_contentLive = contentLive;
    m_annotationOn = contentLive ? annotationOn : false;
}

void annotationdelegate::onAnnotationSwitch(bool on)
{
    m_annotationOn = on;
}

void annotationdelegate::setContentPause(bool paused)
{
    m_contentPaused = paused;
}

void annotationdelegate::onAnnotationCellAction(AnnotationAction action)
{
    emit sigSponsorAnnotationAction(action);
    UILogImpl("UI", 2, "onAnnotationCellAction%s", qPrintable(QStringLiteral(" action=%1").arg(int(action))));
    if (action == AnnotationMouse) {
        m_tool = AnnotationMouse;
    } else if (action >= AnnotationPencil && action <= AnnotationEraser) {
        m_tool = action;
        m_inToolBarZone = false;
    }
}

void annotationdelegate::setDualcontentAnnotationSaveInfos(QString& path)
{
    m_lastSaved.clear();
    if (path.size() > 1) {
        if (m_layer && !m_layer->isHidden())
            m_layer->raise();
        bool saved = false;
        bool found = false;
        if (m_monitorShare) {
            for (QScreen* screen : QGuiApplication::screens()) {
                if (screen->name() != m_monitorName)
                    continue;
                found = true;
                saved = _saveScreen(screen, QRect(0, 0, -1, -1), path) || saved;
            }
        } else if (QScreen* screen = ZkUiCompat::screenAt(m_region.topLeft())) {
            found = true;
            // Grabs are relative to the screen the region lies on.
            const QRect area(m_region.topLeft() - screen->geometry().topLeft(), m_region.size());
            saved = _saveScreen(screen, area, path);
        }
        if (!found)
            UILogImpl("UI", 1, "annotation save: no screen for the shared area");
        if (saved)
            m_lastSaved = path;
    }
    QTimer::singleShot(500, this, &annotationdelegate::timedelayShowToolBar);
}

bool annotationdelegate::_saveScreen(QScreen* screen, const QRect& area, const QString& path)
{
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull()) {
        // Under Wayland, for one, the screen cannot be grabbed.
        UILogImpl("UI", 1, "annotation save: the shared screen could not be grabbed");
        emit sigSaveFailed(tr("无法截取共享的屏幕"));
        return false;
    }
    if (!picture.save(path, "png")) {
        UILogImpl("UI", 1, "annotation save: the picture could not be written to %s", qUtf8Printable(path));
        emit sigSaveFailed(tr("标注图片保存失败"));
        return false;
    }
    return true;
}

void annotationdelegate::timedelayShowToolBar()
{
    if (!m_contentPaused)
        m_adaptor->resumeContentCapture();
    emit saveAnnotationDone();
}

bool annotationdelegate::setAPPShareAnnotationOnTheTop(bool onTop)
{
    const int state = onTop ? 0 : 1;
    if (m_onTopState == state)
        return false;
    m_onTopState = state;
    if (!m_layer)
        return false;
    m_layer->setWindowFlags(onTop ? Qt::SubWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                  : Qt::SubWindow | Qt::FramelessWindowHint);
    m_layer->show();
    return true;
}

void annotationdelegate::setAppShareAnnotationLower()
{
    if (m_layer)
        m_layer->lower();
}

void annotationdelegate::closeReady()
{
    if (m_saveDialog)
        m_saveDialog->close();
}

void annotationdelegate::isEnterShareToolBarZone(bool entered)
{
    if (m_monitorShare && !m_applicationShare)
        return;
    if (!m_layer || m_tool < AnnotationPencil || m_tool > AnnotationEraser)
        return;
    m_inToolBarZone = entered;
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, entered);
    emit sigSponsorAnnotationAction(entered ? AnnotationMouse : AnnotationAction(m_tool));
}
