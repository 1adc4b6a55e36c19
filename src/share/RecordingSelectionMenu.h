#pragma once

#include <QFlags>
#include <QMap>
#include <QPoint>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace Ui {
class RecordingSelectionMenu;
}

// A pop-up of two rows, local and cloud recording, whose titles follow the
// recording flags its host feeds in; a click flips that row's state, tells
// the host through the callback and hides the menu. A small arrow on one
// side points at the button that opened it.
class RecordingSelectionMenu : public QWidget
{
    Q_OBJECT

public:
    enum RecordingState {
        CloudRecordingOn = 1,
        CloudRecordingByOthers = 2,
        CloudRecordingIdle = 4,
        CloudRecordingUnavailable = 8,
        LocalRecordingOn = 16,
        LocalRecordingIdle = 32,
    };
    Q_DECLARE_FLAGS(RecordingStates, RecordingState)

    enum RecordingType {
        LocalRecordingType = 0,
        CloudRecordingType = 1,
    };
    enum ArrowDirection {
        ArrowUp = 0,
        ArrowLeft = 1,
        ArrowDown = 2,
        ArrowRight = 3,
    };
    enum MenuHost {
        MeetingWindowHost = 0,
        ShareToolbarHost = 1,
    };

    RecordingSelectionMenu(QWidget* parent, ArrowDirection arrowDirection, MenuHost host);
    ~RecordingSelectionMenu() override;

    // Called with the kind and true to start, false to stop.
    std::function<void(RecordingType, bool)> selectionCallback;

    // Point in the parent's coordinates, or global without a parent.
    void show(QPoint point);
    void hide();
    RecordingStates currentRecordingStates() const { return m_recordingStates; }
    void setupRecordingState(RecordingStates flags);
    float getXDependingOnArrow(const QWidget* widget) const;
    float getTrueWidgetX() const;

public slots:
    void onMenuItemDidClicked(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _hasRecordingState(RecordingState state) const;
    void _addRecordingState(RecordingState state);
    void _addRecordingStates(RecordingStates states);
    void _removeRecordingState(RecordingState state);
    RecordingState _getCloudRecordingState() const;
    RecordingState _getLocalRecordingState() const;
    QMap<int, QMap<QString, QVariant>> _getMenuItemUIStatesMap() const;
    void _refreshMenuItemUI();
    float _getMenuItemMaxWidth() const;
    int _getMenuFittingWidth() const;
    void _adjustFrame();
    float _translateX(float x) const;
    void _localRecordingDidClicked();
    void _cloudRecordingDidClicked();
    void _report(RecordingType type, bool start);

    Ui::RecordingSelectionMenu* m_ui = nullptr;
    RecordingStates m_recordingStates;
    ArrowDirection m_arrowDirection = ArrowUp;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordingSelectionMenu::RecordingStates)
