#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>

class Annotation_ToolBar;
class QObject;
class QWidget;
class annotation_toolbar_save;

// Owner of the one floating annotation tool bar and the save-folder dialog
// that every annotation surface of the meeting shares.
class AnnotationHandler
{
public:
    static AnnotationHandler* getInstance();
    virtual ~AnnotationHandler();

    QWidget* getAnnotattationToolbarPtr() const;
    void showAnnotationToolbar();
    void hideAnnotationToolbar();
    void moveAnnotationToolbarPos(QPoint pos);
    void resumeAnnotationInitAction();
    QObject* getAnnotationToolbarSavePtr() const;
    void saveSetFileFolderName(QString& name);
    void saveShowDialog();
    bool saveIsShow() const;
    void resumeAnnotationMouse();
    void setAnnotationToolbarState(bool inMeeting);

private:
    AnnotationHandler();
    void _free();

    QPointer<Annotation_ToolBar> m_toolBar;
    QPointer<annotation_toolbar_save> m_save;
};
