#include "annotation/annotationdelegate.h"

#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/XUtils.h"
#include "ui/framework/ZkUiCompat.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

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
    if (!m_layer)
        return;
    m_layer->setAnnotationOn(on);
    _applyLayerInput();
}

void annotationdelegate::setContentPause(bool paused)
{
    m_contentPaused = paused;
    _applyLayerInput();
}

Annotation* annotationdelegate::layer() const
{
    return m_layer;
}

QFileDialog* annotationdelegate::saveDialog() const
{
    return m_saveDialog;
}

void annotationdelegate::createAnnotation(Annotation_ToolBar* toolbar)
{
    if (m_layer)
        return;
    m_toolBar = toolbar;
    timedelayNewAnnotation();
}

void annotationdelegate::timedelayNewAnnotation()
{
    if (m_layer)
        return;
    QRect area = m_region;
    if (!area.isValid() && m_parent) {
        const QRect frame = m_parent->geometry();
        area = frame.adjusted(m_horizontalInset / 2, m_verticalInset / 2, -m_horizontalInset / 2,
                              -m_horizontalInset / 2);
    }
    m_layer = new Annotation(m_toolBar, true, nullptr, QPoint());
    m_layer->setObjectName(QStringLiteral("localShareAnnotation"));
    m_layer->setAttribute(Qt::WA_TranslucentBackground);
    m_layer->setWindowFlags(m_applicationShare ? Qt::SubWindow | Qt::FramelessWindowHint
                                               : Qt::SubWindow | Qt::BypassWindowManagerHint
                                                     | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_layer->setGeometry(area);
    connect(m_layer, &Annotation::sigAnnotationRecvContentAction, this, &annotationdelegate::onAnnotationCellAction);
    m_layer->setAnnotationOn(m_annotationOn);
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Take over the tool bar's tool and colour; the layer reports the tool back.
    m_layer->setShareItemFocusContentInfo();
    m_layer->show();
    // The layer's strokes are part of the picture the others receive.
    m_adaptor->setNotIgnoreCaptureWnd(reinterpret_cast<void*>(m_layer->winId()));
    if (m_toolBar)
        m_toolBar->raise();
    _applyLayerInput();
}

void annotationdelegate::updateAppShareState(bool applicationShare)
{
    if (m_applicationShare == applicationShare)
        return;
    m_applicationShare = applicationShare;
    m_pointerOutside = false;
    if (!m_layer)
        return;
    const bool visible = m_layer->isVisible();
    m_layer->setWindowFlags(applicationShare ? Qt::SubWindow | Qt::FramelessWindowHint
                                             : Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
                                                   | Qt::WindowStaysOnTopHint);
    // New window flags hide the window; it comes back as it was.
    if (visible)
        m_layer->show();
    _applyLayerInput();
}

void annotationdelegate::appShareMouseHandle(QPoint globalPos)
{
    if (!m_applicationShare || !m_layer)
        return;
    const bool outside = !m_layer->geometry().contains(globalPos);
    if (outside == m_pointerOutside)
        return;
    m_pointerOutside = outside;
    _applyLayerInput();
}

void annotationdelegate::_applyLayerInput()
{
    if (!m_layer)
        return;
    // Drawing needs annotation on, a pen in hand, a running share and the
    // pointer away from the sharing toolbar; otherwise input passes through.
    const bool pen = m_tool >= AnnotationPencil && m_tool <= AnnotationEraser;
    const bool draw =
        m_annotationOn && pen && !m_contentPaused && !m_inToolBarZone && !m_pointerOutside && !m_saving;
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, !draw);
    const bool visible = m_annotationOn && !m_contentPaused;
    if (visible != m_layer->isVisible())
        m_layer->setVisible(visible);
    if (visible && m_toolBar)
        m_toolBar->raise();
    _applyInputShape(draw);
}

void annotationdelegate::_applyInputShape(bool draw)
{
    m_drawing = draw;
    if (!m_layer || !m_layer->testAttribute(Qt::WA_WState_Created))
        return;
    // Fault mended: Qt's attribute only filters inside the client: the X server would still
    // hand every click over the layer to it, the client's own buttons included.
    XUtils::setInputRegion(m_layer->winId(), draw ? _inputRegion() : QRegion());
    if (draw)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

QRegion annotationdelegate::_inputRegion() const
{
    const QRect area = m_layer->geometry();
    QRegion region(QRect(QPoint(0, 0), area.size()));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The frame round the shared area lets the pointer through itself.
        if (window == m_layer || window == m_parent || !window->isVisible() || window->isMinimized()
            || window->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        region -= window->frameGeometry().translated(-area.topLeft());
    }
    return region;
}

bool annotationdelegate::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow() || widget == m_layer || m_shapePending)
            break;
        // Many windows move at once as a toolbar slides: one update for them all.
        m_shapePending = true;
        QTimer::singleShot(0, this, [this] {
            m_shapePending = false;
            if (m_drawing)
                _applyInputShape(true);
        });
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void annotationdelegate::_setSaving(bool saving)
{
    m_saving = saving;
    if (!m_layer)
        return;
    m_layer->setSaving(saving);
    // Fault mended: above every window, the layer would take the dialog's clicks as strokes.
    // Qt's flag shapes the whole window; _applyLayerInput below refines it.
    if (QWindow* window = m_layer->windowHandle())
        window->setFlag(Qt::WindowTransparentForInput, saving);
    if (saving)
        m_layer->lower();
    else if (m_layer->isVisible())
        m_layer->raise();
    _applyLayerInput();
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
    } else if (action == AnnotationSave && m_layer) {
        _saveOwn();
    }
    _applyLayerInput();
}

void annotationdelegate::_saveOwn()
{
    if (m_toolBar)
        m_toolBar->hide();
    // With content live the meeting window asks for a folder and calls back.
    if (m_contentLive) {
        _setSaving(true);
        return;
    }
    m_layer->setSaving(true);
    // The strokes are in the picture; then the layer steps under the dialog.
    const QPixmap picture = _grabShared();
    _setSaving(true);
    if (!m_contentPaused)
        m_adaptor->pauseContentCapture();
    if (picture.isNull()) {
        emit sigSaveFailed(tr("无法截取共享的屏幕"));
        QTimer::singleShot(500, this, &annotationdelegate::timedelayShowToolBar);
        return;
    }
    auto* dialog = new QFileDialog(nullptr, tr("另存为"), QStringLiteral("C:/ProgramData/Kestro/KestroClient"),
                                   QStringLiteral("*.png"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_saveDialog = dialog;
    connect(dialog, &QFileDialog::fileSelected, this, [this, picture](const QString& file) {
        m_lastSaved.clear();
        if (picture.save(file, "png")) {
            m_lastSaved = file;
        } else {
            emit sigSaveFailed(tr("标注图片保存失败"));
        }
    });
    connect(dialog, &QObject::destroyed, this,
            [this] { QTimer::singleShot(500, this, &annotationdelegate::timedelayShowToolBar); });
    dialog->open();
}

void annotationdelegate::setDualcontentAnnotationSaveInfos(QString& path)
{
    m_lastSaved.clear();
    if (path.size() > 1) {
        if (m_layer && !m_layer->isHidden())
            m_layer->raise();
        if (m_layer)
            m_layer->setSaving(true);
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
            saved = _saveScreen(screen, _screenArea(screen), path);
        }
        if (!found) {
            emit sigSaveFailed(tr("无法截取共享的屏幕"));
        }
        if (saved)
            m_lastSaved = path;
    }
    QTimer::singleShot(500, this, &annotationdelegate::timedelayShowToolBar);
}

QRect annotationdelegate::_screenArea(QScreen* screen) const
{
    // Grabs are relative to the screen the region lies on.
    return QRect(m_region.topLeft() - screen->geometry().topLeft(), m_region.size());
}

QPixmap annotationdelegate::_grabShared()
{
    if (m_monitorShare) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == m_monitorName)
                return screen->grabWindow(0);
        }
        return QPixmap();
    }
    QScreen* screen = ZkUiCompat::screenAt(m_region.topLeft());
    if (!screen)
        return QPixmap();
    const QRect area = _screenArea(screen);
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

bool annotationdelegate::_saveScreen(QScreen* screen, const QRect& area, const QString& path)
{
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull()) {
        // Under Wayland, for one, the screen cannot be grabbed.
        emit sigSaveFailed(tr("无法截取共享的屏幕"));
        return false;
    }
    if (!picture.save(path, "png")) {
        emit sigSaveFailed(tr("标注图片保存失败"));
        return false;
    }
    return true;
}

void annotationdelegate::timedelayShowToolBar()
{
    if (!m_contentPaused)
        m_adaptor->resumeContentCapture();
    if (m_layer) {
        if (m_toolBar && m_annotationOn)
            m_toolBar->show();
        _setSaving(false);
        m_layer->update();
    }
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
    // A window made anew takes the pointer everywhere until told otherwise.
    _applyLayerInput();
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
    _applyLayerInput();
    emit sigSponsorAnnotationAction(entered ? AnnotationMouse : AnnotationAction(m_tool));
}
