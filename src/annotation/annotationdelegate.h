#pragma once

#include "annotation/AnnotationTypes.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <qwindowdefs.h>

class Annotation;
class Annotation_ToolBar;
class KorvSdkAdaptor;
class QFileDialog;
class QPixmap;
class QScreen;
class QWidget;

// Annotation over what the participant shares himself: it knows the shared
// area and the annotation state, can own a drawing layer over the area, and
// during a save grabs the shared screen or region.
class annotationdelegate : public QObject
{
    Q_OBJECT

public:
    annotationdelegate(QWidget* parent, int horizontalInset, int verticalInset, bool applicationShare);
    ~annotationdelegate() override;

    void updateAnnotation(int x, int y, int w, int h);
    void updateMonitorName(QString& name);
    void isMonitorShare(Annotation_ToolBar* toolbar, bool monitorShare, bool contentLive, bool annotationOn);
    void setDualcontentAnnotationSaveInfos(QString& path);
    void isEnterShareToolBarZone(bool entered);
    bool setAPPShareAnnotationOnTheTop(bool onTop);
    void setAppShareAnnotationLower();
    void setContentPause(bool paused);
    void closeReady();
    // Puts a drawing layer over the shared area; the tool bar drives it.
    void createAnnotation(Annotation_ToolBar* toolbar);
    // Whether an application window (not a whole screen) is shared.
    void updateAppShareState(bool applicationShare);
    // During application share the layer draws while the pointer (a global
    // position) is over it and lets input through when it leaves.
    void appShareMouseHandle(QPoint globalPos);
    bool applicationShare() const { return m_applicationShare; }

    Annotation* layer() const;
    QFileDialog* saveDialog() const;
    QRect region() const { return m_region; }
    bool annotationOn() const { return m_annotationOn; }
    bool contentPaused() const { return m_contentPaused; }
    int stayOnTopState() const { return m_onTopState; }
    QString monitorName() const { return m_monitorName; }
    // Where the last save put its picture; empty when nothing was saved.
    QString lastSaved() const { return m_lastSaved; }

signals:
    void sigSponsorAnnotationAction(AnnotationAction action);
    void saveAnnotationDone();
    // Fault mended: a grab or a write that failed would leave a save taken as done;
    // it is reported with the text shown to the user.
    void sigSaveFailed(const QString& text);

public slots:
    void onAnnotationSwitch(bool on);
    void onAnnotationCellAction(AnnotationAction action);
    void timedelayNewAnnotation();
    void timedelayShowToolBar();

private:
    bool _saveScreen(QScreen* screen, WId window, const QRect& area, const QString& path);
    // The shared screen or region as it shows now; null when no screen holds it.
    QPixmap _grabShared() const;
    // The shared region's grab: the screen, the window to grab and the area
    // in that window's coordinates; no screen when none lies there.
    QScreen* _regionGrab(WId* window, QRect* area) const;
    void _saveOwn();

    QPointer<Annotation> m_layer;
    QPointer<Annotation_ToolBar> m_toolBar;
    QRect m_region;
    bool m_monitorShare = false;
    bool m_annotationOn = false;
    bool m_applicationShare;
    bool m_contentLive = false;
    bool m_inToolBarZone = false;
    bool m_contentPaused = false;
    QString m_monitorName;
    int m_tool = AnnotationMouse;
    int m_onTopState = 2;
    QWidget* m_parent;
    KorvSdkAdaptor* m_adaptor;
    QPointer<QFileDialog> m_saveDialog;
    int m_horizontalInset;
    int m_verticalInset;
    QString m_lastSaved;
};
