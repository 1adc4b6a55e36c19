#pragma once

#include "meeting/controllers/MeetingController.h"

#include <QPointer>
#include <QString>

class MeetingAnnotation;
class QTimer;
class whiteboard;

// The shared whiteboard, which opens in a window of its own for every
// participant and ends for all when the SDK reports the stop; and annotation
// over shared content, with its half-second tick.
class MeetingWhiteboardController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // Whiteboard
    whiteboard* whiteboardWindow() const;
    void startWhiteboard();
    void stopWhiteboard();
    void onWhiteboardStart(const QString& name);
    void onWhiteboardStop();
    void onRecvCloseWhiteboardflag();
    bool whiteboardActive() const { return m_whiteboardOpen; }
    QString whiteBoardSavePath() const { return m_whiteBoardSavePath; }
    bool setWhiteBoardSavePath(const QString& path);
    // An invitation accepted from the meeting: the open board ends here.
    // The meeting is left: the board and its sharing toolbar go.
    void _closeForLeaving();
    void _closeForNewCall();
    // Kept for the next board, and given to the open one.
    void _applyWhiteBoardSavePath(const QString& path);

    // Annotation
    void initAnnotationHandle();
    void onAnnotationStart();
    void onAnnotationStop();
    void onPushAnnotation();
    void closeAnnotationState(bool onlySingleWindow);
    void _attachShareAnnotation(bool monitorFound);
    void on500TimerEvent();
    MeetingAnnotation* annotationState() const { return m_annotation; }

    // The window's end: the board goes with it, and annotation stops.
    void closeWithWindow();

private:
    void _openLocalWhiteboard();
    void _showBoard();
    // The board's window goes; the board is no longer open.
    void _removeBoard();

    bool m_whiteboardOpen = false;
    QPointer<whiteboard> m_whiteboard;
    QString m_whiteBoardSavePath;
    MeetingAnnotation* m_annotation = nullptr;
    // Made with annotation, started with the call.
    enum CursorState
    {
        CursorPen = 0,
        CursorEraser = 1,
        CursorArrow = 2,
    };
    // The cursor last set over content, and the widget that got it.
    int m_cursorState = CursorArrow;
    QPointer<QWidget> m_cursorWidget;
};
