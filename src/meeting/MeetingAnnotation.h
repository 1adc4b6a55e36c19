#pragma once

#include "annotation/AnnotationTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class AnnotationHandler;
class DualWindowHandler;
class Annotation_ToolBar;
class MeetingLayout;
class annotationdelegate;

// The meeting window's annotation state: switching it on and off over the
// content tiles and the locally shared area, the tool bar's commands, and
// saving into the folder the participant picks.
class MeetingAnnotation : public QObject
{
    Q_OBJECT

public:
    struct Facts
    {
        std::function<bool()> hasContent;   // the conference has content (or a second content)
        std::function<bool()> sharing;      // the user shares content
        std::function<QString()> displayName;
        std::function<QString()> localStreamName;
    };

    MeetingAnnotation(MeetingLayout* layout, Facts facts, QObject* parent);
    ~MeetingAnnotation() override;

    void onPushAnnotation();
    void closeAnnotationState(bool onlySingleWindow);
    void showOrHideAnnotationToolbar();
    void onRecvAnnotationAction(AnnotationAction action, bool isRaised);
    void onSponsorAnnotationAction(AnnotationAction action);
    void onStreamChanged();
    // A locked tile hides the content: annotation closes with the lock and
    // comes back on the content tile of the first stream list after the release.
    void closeForLockedCell();
    void onCellUnlocked();
    bool closedByLock() const { return m_closedByLock != LockNone; }
    // The frame of the user's own shared area, while it exists.
    void setShareDelegate(annotationdelegate* delegate);
    void onSaveFolder(const QString& folder);
    // The extra windows take the switch instead of the grid while they are on.
    void setDualHandler(DualWindowHandler* handler);
    // An extra window's annotation button: a switch unless annotation is forbidden.
    void onDualWindowAnnotationButtonClicked();
    // After the extra windows were rebuilt: annotation, when on, goes again to
    // the content tiles of the grid or of the extra windows.
    void reapplyAfterDualChange();

    bool annotationOn() const { return m_on; }
    bool annotationStarted() const { return m_started; }
    void setAnnotationStarted() { m_started = true; }
    bool contentLive() const { return m_contentLive; }
    void setContentLive(bool live) { m_contentLive = live; }
    bool disabled() const { return m_disabled; }
    void setDisabled(bool disabled) { m_disabled = disabled; }
    bool penActive() const { return m_penActive; }
    int currentTool() const { return m_tool; }
    QStringList lastSaved() const { return m_lastSaved; }
    AnnotationHandler* handler() const { return m_handler; }

signals:
    void sigRaiseBottomBar();
    void sigToolbarVisible(bool visible);
    // The sharing toolbar lets the pointer through (true) or takes it again.
    void sigShareToolbarPassThrough(bool passThrough);
    // A picture could not be saved: the text tells the user.
    void sigSaveFailed(const QString& text);
    // Annotation is about to be switched off.
    void sigClosing();
    // The state page lets the pointer through to the content (true) or takes it again.
    void sigStatePagePassThrough(bool passThrough);

private:
    enum LockState
    {
        LockNone,
        LockClosed,
        LockReleased,
    };

    void _applyToTiles();
    bool _dualDisabled() const;
    void _applyToGrid(Annotation_ToolBar* bar, bool on);
    Annotation_ToolBar* _toolBar() const;

    MeetingLayout* m_layout;
    Facts m_facts;
    AnnotationHandler* m_handler;
    QPointer<annotationdelegate> m_delegate;
    bool m_on = false;
    bool m_started = false;
    bool m_disabled = false;
    bool m_contentLive = false;
    bool m_closeGuard = false;
    bool m_penActive = false;
    int m_tool = AnnotationPencil;
    LockState m_closedByLock = LockNone;
    QString m_annotatedContent;
    QStringList m_lastSaved;
    QPointer<DualWindowHandler> m_dual;
};
