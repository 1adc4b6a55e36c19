/*
 * Tracks the area the user shares, keeps a transparent drawing layer over it and saves that area
 * as a PNG. Tool actions decide whether the layer takes the mouse or lets it through to what lies
 * below. A save runs one of two ways: with live content it waits for
 * setDualcontentAnnotationSaveInfos() to bring a path, otherwise it grabs the picture at once and
 * opens a file dialog. Both ways end, 500 ms later, in timedelayShowToolBar(), which brings back
 * the tool bar and announces the end of the save. The layer, tool bar and dialog are held in
 * guarded pointers, which turn null when the object is deleted elsewhere.
 */
#include "annotation/annotationdelegate.h"

#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkUiCompat.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

// The QObject parent is null, so whoever creates the delegate must delete it; the widget passed in
// only supplies a fallback geometry.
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
    // Kept even without a layer, since a layer made later and the region grab both read it.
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
    // Annotation counts only while content is live: contentLive false with annotationOn true
    // stores false.
    m_annotationOn = contentLive ? annotationOn : false;
}

void annotationdelegate::onAnnotationSwitch(bool on)
{
    m_annotationOn = on;
    if (m_layer)
        m_layer->setAnnotationOn(on);
}

void annotationdelegate::setContentPause(bool paused)
{
    m_contentPaused = paused;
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
    // Stored first, because timedelayNewAnnotation() passes it to the new layer.
    m_toolBar = toolbar;
    timedelayNewAnnotation();
}

void annotationdelegate::timedelayNewAnnotation()
{
    QRect area = m_region;
    // A QRect is valid only when width and height are above 0, so until updateAnnotation() has
    // given a real area the parent's geometry and the insets are used.
    if (!area.isValid() && m_parent) {
        const QRect frame = m_parent->geometry();
        area = frame.adjusted(m_horizontalInset / 2, m_verticalInset / 2, -m_horizontalInset / 2,
                              -m_horizontalInset / 2);
    }
    m_layer = new Annotation(m_toolBar, true, nullptr, QPoint());
    m_layer->setAttribute(Qt::WA_TranslucentBackground);
    // Set before show(). For an application share the layer does not stay on top from the start;
    // setAPPShareAnnotationOnTheTop() and setAppShareAnnotationLower() place it later.
    m_layer->setWindowFlags(m_applicationShare ? Qt::SubWindow | Qt::FramelessWindowHint
                                               : Qt::SubWindow | Qt::BypassWindowManagerHint
                                                     | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_layer->setGeometry(area);
    connect(m_layer, &Annotation::sigAnnotationRecvContentAction, this, &annotationdelegate::onAnnotationCellAction);
    // Matches the initial tool, AnnotationMouse: input passes through until a drawing tool is
    // chosen.
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_layer->show();
    // The layer's strokes are part of the picture the others receive.
    m_adaptor->setNotIgnoreCaptureWnd(reinterpret_cast<void*>(m_layer->winId()));
}

void annotationdelegate::updateAppShareState(bool applicationShare)
{
    m_applicationShare = applicationShare;
}

void annotationdelegate::appShareMouseHandle(QPoint globalPos)
{
    if (!m_applicationShare || !m_layer)
        return;
    // The layer is made without a parent widget, so its geometry is in global coordinates and can
    // be compared directly. A layer at x 0 with width 100 contains x 99 but not 100.
    const bool inside = m_layer->geometry().contains(globalPos);
    m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, !inside);
}

void annotationdelegate::onAnnotationCellAction(AnnotationAction action)
{
    // Sent for every action, before the layer or the save reacts to it.
    emit sigSponsorAnnotationAction(action);
    UILogImpl("UI", 2, "onAnnotationCellAction%s", qPrintable(QStringLiteral(" action=%1").arg(int(action))));
    if (action == AnnotationMouse) {
        m_tool = AnnotationMouse;
        if (m_layer)
            m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    } else if (action >= AnnotationPencil && action <= AnnotationEraser) {
        // The range test relies on the enum order: a new drawing tool must lie between
        // AnnotationPencil and AnnotationEraser to make the layer take the mouse.
        m_tool = action;
        m_inToolBarZone = false;
        if (m_layer)
            m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    } else if (action == AnnotationSave && m_layer) {
        _saveOwn();
    }
}

void annotationdelegate::_saveOwn()
{
    // Stays hidden until timedelayShowToolBar() runs, so each way through a save has to lead
    // there.
    if (m_toolBar)
        m_toolBar->hide();
    // With content live the meeting window asks for a folder and calls back.
    if (m_contentLive)
        return;
    // Taken before the dialog opens, so that the dialog is not in the picture; the lambda below
    // keeps its own copy.
    const QPixmap picture = _grabShared();
    // A pause already set through setContentPause() is left alone, both here and on resuming.
    if (!m_contentPaused)
        m_adaptor->pauseContentCapture();
    auto* dialog = new QFileDialog(nullptr, tr("另存为"), QStringLiteral("C:/ProgramData/Kestro/KestroClient"),
                                   QStringLiteral("*.png"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_saveDialog = dialog;
    connect(dialog, &QFileDialog::fileSelected, this, [this, picture](const QString& file) {
        m_lastSaved.clear();
        // Fault mended: a picture that could not be grabbed or written would
        // leave the save taken as done.
        if (picture.save(file, "png"))
            m_lastSaved = file;
        else
            emit sigSaveFailed(tr("标注图片保存失败"));
    });
    // Bound to the dialog's destruction and not to its acceptance, so the tool bar returns after a
    // cancel too. With this as context, nothing is called once the delegate is gone.
    connect(dialog, &QObject::destroyed, this,
            [this] { QTimer::singleShot(500, this, &annotationdelegate::timedelayShowToolBar); });
    // Returns at once; the outcome arrives through the two connections above.
    dialog->open();
}

// Second half of a save with live content. It must be called after a cancel too, with an empty
// path, because it also schedules the return of the tool bar.
void annotationdelegate::setDualcontentAnnotationSaveInfos(QString& path)
{
    m_lastSaved.clear();
    // An empty or one-character path skips the grab and leaves lastSaved() empty.
    if (path.size() > 1) {
        // Raised so that the strokes lie on top when the screen is grabbed.
        if (m_layer && !m_layer->isHidden())
            m_layer->raise();
        bool saved = false;
        // Kept apart from saved so that the user gets one message: _saveScreen() reports its own
        // failures, and the message below is only for the case where no screen matched.
        bool found = false;
        if (m_monitorShare) {
            for (QScreen* screen : QGuiApplication::screens()) {
                if (screen->name() != m_monitorName)
                    continue;
                found = true;
                // Width and height of -1 tell grabWindow() to take everything up to the edge. The
                // call stands left of || so that it runs even when saved is already true.
                saved = _saveScreen(screen, 0, QRect(0, 0, -1, -1), path) || saved;
            }
        } else {
            WId window = 0;
            QRect area;
            if (QScreen* screen = _regionGrab(&window, &area)) {
                found = true;
                saved = _saveScreen(screen, window, area, path);
            }
        }
        // Fault mended: a shared screen or region no screen holds leaves the
        // folder without its picture; the user is told instead of a save taken as done.
        if (!found)
            emit sigSaveFailed(tr("无法截取共享的屏幕"));
        if (saved)
            m_lastSaved = path;
    }
    QTimer::singleShot(500, this, &annotationdelegate::timedelayShowToolBar);
}

QScreen* annotationdelegate::_regionGrab(WId* window, QRect* area) const
{
    // The top-left corner alone picks the screen, also for a region that spans two.
    QScreen* screen = ZkUiCompat::screenAt(m_region.topLeft());
    if (!screen)
        return nullptr;
    if (screen == QGuiApplication::primaryScreen()) {
        *window = QApplication::desktop()->winId();
        *area = m_region;
    } else {
        *window = 0;
        *area = QRect(m_region.topLeft() - screen->geometry().topLeft(), m_region.size());
    }
    return screen;
}

QPixmap annotationdelegate::_grabShared() const
{
    if (m_monitorShare) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() == m_monitorName)
                return screen->grabWindow(0);
        }
        // Saving a null pixmap fails, so _saveOwn() reports this once the user has picked a file.
        return QPixmap();
    }
    WId window = 0;
    QRect area;
    QScreen* screen = _regionGrab(&window, &area);
    return screen ? screen->grabWindow(window, area.x(), area.y(), area.width(), area.height()) : QPixmap();
}

// The path names the file to write, not a folder, and the format is PNG whatever its ending. Each
// failure emits its own text before false is returned.
bool annotationdelegate::_saveScreen(QScreen* screen, WId window, const QRect& area, const QString& path)
{
    const QPixmap picture = screen->grabWindow(window, area.x(), area.y(), area.width(), area.height());
    // Fault mended: a grab or a write that failed left the folder without
    // its picture and the save taken as done.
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
        if (m_toolBar)
            m_toolBar->show();
        m_layer->setSaving(false);
        m_layer->update();
    }
    // Sent even when there is no layer, so that whoever waits for the end of the save is released.
    emit saveAnnotationDone();
}

bool annotationdelegate::setAPPShareAnnotationOnTheTop(bool onTop)
{
    // 0 is on top and 1 is not; the initial 2 equals neither, so the first call always counts as a
    // change. True is returned only when the flags of an existing layer were changed.
    const int state = onTop ? 0 : 1;
    if (m_onTopState == state)
        return false;
    m_onTopState = state;
    if (!m_layer)
        return false;
    m_layer->setWindowFlags(onTop ? Qt::SubWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                  : Qt::SubWindow | Qt::FramelessWindowHint);
    // setWindowFlags() hides the widget, so it has to be shown again.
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
    // Closing deletes the dialog, which in turn starts the delayed return of the tool bar.
    if (m_saveDialog)
        m_saveDialog->close();
}

// Lets the user reach the share tool bar while a drawing tool is active. On entry the mouse action
// is announced but m_tool keeps the drawing tool, so that leaving can announce the same tool
// again. Without a drawing tool there is nothing to suspend.
void annotationdelegate::isEnterShareToolBarZone(bool entered)
{
    if (m_monitorShare && !m_applicationShare)
        return;
    if (!m_layer || m_tool < AnnotationPencil || m_tool > AnnotationEraser)
        return;
    m_inToolBarZone = entered;
    if (entered)
        m_layer->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    emit sigSponsorAnnotationAction(entered ? AnnotationMouse : AnnotationAction(m_tool));
}
