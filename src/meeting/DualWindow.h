#pragma once

#include "ui/framework/BaseFramelessWidget.h"
#include "video/VideoCell.h"

#include <QPoint>
#include <QPointer>
#include <QString>

class BaseTitleBar;
class MeetingLayout;
class QScreen;
class QVBoxLayout;


// A top-level window that shows one stream outside the meeting window: on a
// second screen (Dual) or as the window of one more shared content (Multi).
// Its tile sits in a black video area; the tile's overlays go to the overlay
// container glued over that area, so they stay above the native video.
class DualWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    enum DualWindowType
    {
        Dual = 1,
        Multi = 2,
    };

    DualWindow(QWidget* parent, DualWindowType type, int faceMode);
    ~DualWindow() override;

    void setVideoCell(VideoCell* cell);
    VideoCell* videoCell() const { return m_cell; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // The title as the title bar shows it.
    QString shownTitle() const;
    void setScreen(QScreen* screen);
    QScreen* screen() const { return m_screen; }
    void setInitialPosition(const QPoint& position) { m_initialPosition = position; }
    void setFaceMode(int mode);
    void setWindowType(DualWindowType type);
    DualWindowType windowType() const { return m_type; }
    bool isMinimized() const;
    bool isShrunk() const { return m_shrunk; }
    void takeClose();
    QPoint videoHolderGlobalPos() const;
    QWidget* videoTopLevelWidget() const;
    QWidget* videoHolder() const { return m_videoHolder; }
    BaseTitleBar* titleBar() const { return m_titleBar; }
    MeetingLayout* meetingLayout() const { return m_layout; }

    void resizeMinimizedSize();
    void showMinimized() override;
    void showMaximized() override;
    void showNormal() override;

signals:
    void sigMinimizedChanged();
    void sigCloseAction(bool initiative);
    void sigAnnotationButtonClicked();

public slots:
    void resizeDefaultSize();
    void onCloseAction() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void onWindowMaximized(bool maximized);

private:
    void _applyTitle();

    QVBoxLayout* m_verticalLayout = nullptr;
    BaseTitleBar* m_titleBar = nullptr;
    QWidget* m_videoHolder = nullptr;
    QWidget* m_toolWindow = nullptr;
    MeetingLayout* m_layout = nullptr;
    QPointer<VideoCell> m_cell;
    bool m_programmeClose = false;
    QScreen* m_screen = nullptr;
    DualWindowType m_type = Dual;
    bool m_shrunk = false;
    QPoint m_initialPosition;
    bool m_placedOnce = false;
    QString m_title;
    int m_faceMode = 0;
};
