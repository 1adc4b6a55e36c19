/*
 * Holds the pointers through which the player reaches its widgets once setupUi has filled them.
 * The widgets belong to Qt's parent chain, so destroying the form deletes none of them.
 */
#pragma once

// Forward declarations suffice for pointers; code that calls into a widget includes that widget's
// header itself.
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;
class ZkPlayerAudioBackground;

// The media player's widget tree, with the object names its style sheets and
// slots address.
struct ShareMediaPlayerForm
{
    // Must run before any pointer below is used, and once per player, because it installs the
    // player's top-level layout.
    void setupUi(QWidget* player);

    QVBoxLayout* verticalLayout = nullptr;
    QWidget* titleBarContainer = nullptr;
    QWidget* titlePlaceholder = nullptr;
    QWidget* titlebar = nullptr;
    QLabel* titleLabel = nullptr;
    QWidget* titleActionContainer = nullptr;
    QPushButton* minBtn = nullptr;
    QPushButton* maxBtn = nullptr;
    QPushButton* closeBtn = nullptr;

    // The fold animation moves playListContainer and videoWidget within this container's
    // coordinates.
    QWidget* videoContainer = nullptr;
    QWidget* playListContainer = nullptr;
    QWidget* playListInfoContainer = nullptr;
    QLabel* playListInfoLabel = nullptr;
    QWidget* playListActionContainer = nullptr;
    QPushButton* addBtn = nullptr;
    QPushButton* playModeBtn = nullptr;
    QPushButton* deleteBtn = nullptr;
    QFrame* line = nullptr;
    QTableWidget* playListWidget = nullptr;
    QWidget* videoWidget = nullptr;
    QHBoxLayout* videoHorizontalLayout = nullptr;
    ZkPlayerAudioBackground* audioBGContainer = nullptr;

    QWidget* toolBarWidget = nullptr;
    QWidget* mediaControlContainer = nullptr;
    QWidget* timeAxisContainer = nullptr;
    QWidget* timeAxis = nullptr;
    QWidget* controlContainer = nullptr;
    QPushButton* playBtn = nullptr;
    QPushButton* preBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* micBtn = nullptr;
    QWidget* volumeAxisContainer = nullptr;
    QWidget* volumeAxis = nullptr;
    QWidget* volumeSlider = nullptr;
};
