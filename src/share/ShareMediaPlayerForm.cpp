/*
 * Builds the media player's widgets in code: a title bar, a play list beside the picture area, and
 * a transport strip with progress, buttons and volume. Local helpers do the repeated work of
 * making bare layouts, named widgets, state-picture style sheets and flat buttons. setupUi works
 * from top to bottom, since a container has to exist before its layout and children can be
 * attached. The pointers stored in the form are borrowed, because Qt's parent chain from the
 * player owns the widgets. No signals are connected here, so other code reaches the controls
 * through the stored pointers or their object names.
 */
#include "share/ShareMediaPlayerForm.h"

#include "share/ZkPlayerAudioBackground.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Constructing the layout with an owner installs it on that widget at once, so the owner must not
// have a layout yet. Callers that need gaps, such as toolLayout, set margins or spacing
// afterwards.
template <typename Layout> Layout* tightLayout(QWidget* owner, const char* name)
{
    auto* layout = new Layout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A null style leaves both the attribute and the style sheet untouched, as for containers that
// merely group others. Slots named like on_playBtn_clicked depend on the object name, so renaming
// a widget means renaming its slot too.
QWidget* namedWidget(QWidget* parent, const char* name, const char* style = nullptr)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    if (style) {
        // Plain widgets paint a style sheet's background only when asked to.
        widget->setAttribute(Qt::WA_StyledBackground);
        // The sheets passed in have no selector, so Qt applies them to child widgets as well,
        // unless a child's own sheet overrides them.
        widget->setStyleSheet(QLatin1String(style));
    }
    return widget;
}

// The two-argument arg call fills both places at once: folder :/icons/ and name play give
// :/icons/play_hover.png for the hover state. The pressed rule follows the hover rule because both
// match while the button is held down, and the later one wins. Without the disabled flag, a
// disabled button keeps its normal picture.
QString statePictures(const QString& folder, const QString& name, bool disabled)
{
    QString style = QStringLiteral("QPushButton{image: url(%1%2_normal.png); border: 0px;}"
                                   "QPushButton:hover{image: url(%1%2_hover.png); border: 0px;}"
                                   "QPushButton:pressed{image: url(%1%2_click.png); border: 0px;}")
                        .arg(folder, name);
    if (disabled)
        style += QStringLiteral("QPushButton:disabled{image: url(%1%2_disable.png); border: 0px;}").arg(folder, name);
    return style;
}

QPushButton* flatButton(QWidget* parent, const char* name, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setStyleSheet(style);
    return button;
}

} // namespace

void ShareMediaPlayerForm::setupUi(QWidget* player)
{
    player->setObjectName(QStringLiteral("ShareMediaPlayer"));
    player->setMouseTracking(false);
    // The QMenu selector keeps this rule off the player itself while still reaching menus opened
    // as its children.
    player->setStyleSheet(QStringLiteral("QMenu{\nbackground-color: #2a2e33;\nfont-size:  12px;\nborder-radius:3px;\n}"));
    verticalLayout = tightLayout<QVBoxLayout>(player, "verticalLayout");

    // Title bar: a placeholder as wide as the buttons keeps the title centred.
    titleBarContainer = namedWidget(player, "titleBarContainer", "background-color: rgb(36, 41, 54);");
    titleBarContainer->setFixedHeight(32);
    auto* titleLayout = tightLayout<QHBoxLayout>(titleBarContainer, "horizontalLayout_2");
    titlePlaceholder = namedWidget(titleBarContainer, "titlePlaceholder");
    titlePlaceholder->setFixedWidth(108);
    titleLayout->addWidget(titlePlaceholder);
    titlebar = namedWidget(titleBarContainer, "titlebar");
    titlebar->setFixedHeight(32);
    auto* titleTextLayout = tightLayout<QHBoxLayout>(titlebar, "horizontalLayout_4");
    titleLabel = new QLabel(titlebar);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(QStringLiteral("font: 25 12px;\ncolor: rgb(255, 255, 255);"));
    titleLabel->setAlignment(Qt::AlignCenter);
    // Markup characters in a title are shown literally instead of being read as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleTextLayout->addWidget(titleLabel);
    titleLayout->addWidget(titlebar);
    titleActionContainer = namedWidget(titleBarContainer, "titleActionContainer");
    titleActionContainer->setFixedSize(108, 32);
    auto* actionLayout = tightLayout<QHBoxLayout>(titleActionContainer, "horizontalLayout_3");
    const QString meeting = QStringLiteral(":/res/meeting/");
    // Each entry pairs the address of a form pointer with a base name. make_pair turns the
    // literals into const char*, so all the pairs have one type and fit in one list despite their
    // different lengths.
    for (auto entry : {std::make_pair(&minBtn, "min"), std::make_pair(&maxBtn, "max"),
                       std::make_pair(&closeBtn, "close")}) {
        // These pictures end in _over rather than _hover, so the loop writes its own sheet instead
        // of calling statePictures. The Latin-1 buffer passed as the name is a temporary, which
        // lasts until flatButton has returned and the object name holds its own copy.
        const QString name = QLatin1String(entry.second);
        auto* button = flatButton(titleActionContainer, (name + QStringLiteral("Btn")).toLatin1().constData(),
                                  QStringLiteral("QPushButton{image: url(%1%2_normal.png); border: 0px;}"
                                                 "QPushButton:hover{image: url(%1%2_over.png); border: 0px;}"
                                                 "QPushButton:pressed{image: url(%1%2_click.png); border: 0px;}")
                                      .arg(meeting, name));
        // Three buttons of 36 fill the container's 108 exactly. A fourth would need 144 there and
        // in titlePlaceholder; widening one side alone shifts the title by half the difference,
        // here 18.
        button->setFixedSize(36, 32);
        button->setIconSize(QSize(12, 12));
        actionLayout->addWidget(button);
        *entry.first = button;
    }
    titleLayout->addWidget(titleActionContainer);
    verticalLayout->addWidget(titleBarContainer);

    // Video area: the play list on the left, the picture on the right.
    videoContainer = namedWidget(player, "videoContainer", "background-color: #000000;");
    auto* videoLayout = tightLayout<QHBoxLayout>(videoContainer, "horizontalLayout_9");
    playListContainer = namedWidget(videoContainer, "playListContainer", "background-color: #171a1e;");
    // This is only an upper bound; the fold animation in ShareMediaPlayerList.cpp later replaces
    // it with a fixed width of 220 or 0.
    playListContainer->setMaximumWidth(220);
    auto* listLayout = tightLayout<QVBoxLayout>(playListContainer, "verticalLayout_3");
    playListInfoContainer = namedWidget(playListContainer, "playListInfoContainer", "background-color: #171a1e;");
    playListInfoContainer->setFixedHeight(32);
    auto* infoLayout = tightLayout<QHBoxLayout>(playListInfoContainer, "horizontalLayout_5");
    infoLayout->setContentsMargins(16, 0, 4, 0);
    playListInfoLabel = new QLabel(playListInfoContainer);
    playListInfoLabel->setObjectName(QStringLiteral("playListInfoLabel"));
    playListInfoLabel->setStyleSheet(QStringLiteral("font: 25 12px;\ncolor: #99ffffff;"));
    infoLayout->addWidget(playListInfoLabel);
    playListActionContainer = namedWidget(playListInfoContainer, "playListActionContainer");
    playListActionContainer->setFixedSize(96, 32);
    auto* listActions = tightLayout<QHBoxLayout>(playListActionContainer, "horizontalLayout_8");
    // The numbers fill the 96 by 32 container exactly: three buttons of 16, two gaps of 16 and
    // side margins of 8 make 96, and 16 plus the margins above and below makes 32.
    listActions->setSpacing(16);
    listActions->setContentsMargins(8, 8, 8, 8);
    const QString icons = QStringLiteral(":/icons/");
    addBtn = flatButton(playListActionContainer, "addBtn", statePictures(icons, QStringLiteral("addMedia"), false));
    addBtn->setIconSize(QSize(16, 16));
    // This picture stands for the starting mode, Sequential; _onPlayModeChosen replaces the whole
    // sheet when a mode is picked.
    playModeBtn =
        flatButton(playListActionContainer, "playModeBtn", statePictures(icons, QStringLiteral("playMode"), false));
    deleteBtn = flatButton(playListActionContainer, "deleteBtn", statePictures(icons, QStringLiteral("delete"), false));
    for (QPushButton* button : {addBtn, playModeBtn, deleteBtn}) {
        button->setFixedSize(16, 16);
        listActions->addWidget(button);
    }
    infoLayout->addWidget(playListActionContainer);
    listLayout->addWidget(playListInfoContainer);
    line = new QFrame(playListContainer);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #33ffffff;"));
    listLayout->addWidget(line);
    playListWidget = new QTableWidget(playListContainer);
    playListWidget->setObjectName(QStringLiteral("playListWidget"));
    // One column is enough because each file's row is a single cell widget, which mediaAdded puts
    // in place.
    playListWidget->setColumnCount(1);
    playListWidget->setRowCount(0);
    playListWidget->horizontalHeader()->hide();
    playListWidget->verticalHeader()->hide();
    playListWidget->setShowGrid(false);
    playListWidget->setFrameShape(QFrame::NoFrame);
    playListWidget->setFocusPolicy(Qt::NoFocus);
    playListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playListWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With editing off, a double click opens no cell editor and is left to
    // on_playListWidget_cellDoubleClicked.
    playListWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    playListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    playListWidget->setCornerButtonEnabled(false);
    playListWidget->setStyleSheet(QStringLiteral("background-color: #171a1e;"));
    listLayout->addWidget(playListWidget);
    videoLayout->addWidget(playListContainer);
    videoWidget = namedWidget(videoContainer, "videoWidget", "background-color: #000000;");
    videoHorizontalLayout = tightLayout<QHBoxLayout>(videoWidget, "videoHorizontalLayout");
    audioBGContainer = new ZkPlayerAudioBackground(videoWidget);
    audioBGContainer->setObjectName(QStringLiteral("audioBGContainer"));
    // The zero minimum lets the background shrink with the window, and 16777215 is Qt's
    // QWIDGETSIZE_MAX, meaning no upper limit.
    audioBGContainer->setMinimumSize(0, 0);
    audioBGContainer->setMaximumSize(16777215, 16777215);
    videoHorizontalLayout->addWidget(audioBGContainer);
    videoLayout->addWidget(videoWidget);
    // The stretch of 1 gives this area all the height the fixed bars leave: a player 600 high
    // keeps 600 - 32 - 56 = 512 for it.
    verticalLayout->addWidget(videoContainer, 1);

    // Transport: progress above, buttons and volume below.
    toolBarWidget = namedWidget(player, "toolBarWidget", "background-color: rgb(35, 36, 51);");
    toolBarWidget->setFixedHeight(56);
    toolBarWidget->setMouseTracking(false);
    auto* toolLayout = tightLayout<QHBoxLayout>(toolBarWidget, "horizontalLayout_6");
    toolLayout->setContentsMargins(24, 0, 24, 0);
    mediaControlContainer = namedWidget(toolBarWidget, "mediaControlContainer");
    // With tracking on, this widget gets move events even when no button is held, unlike the tool
    // bar around it.
    mediaControlContainer->setMouseTracking(true);
    auto* controlLayout = tightLayout<QVBoxLayout>(mediaControlContainer, "verticalLayout_2");
    // Heights must add up to the tool bar's 56: margins 5 and 8, the time axis row of 14, this gap
    // of 5 and the button row of 24.
    controlLayout->setSpacing(5);
    controlLayout->setContentsMargins(0, 5, 0, 8);
    timeAxisContainer = namedWidget(mediaControlContainer, "timeAxisContainer");
    timeAxisContainer->setFixedHeight(14);
    auto* axisLayout = tightLayout<QHBoxLayout>(timeAxisContainer, "horizontalLayout_10");
    timeAxis = namedWidget(timeAxisContainer, "timeAxis");
    // The layout centres the thin axis in its row of 14, leaving 5 above and below it.
    timeAxis->setFixedHeight(4);
    axisLayout->addWidget(timeAxis);
    controlLayout->addWidget(timeAxisContainer);
    controlContainer = namedWidget(mediaControlContainer, "controlContainer");
    controlContainer->setFixedHeight(24);
    auto* buttons = tightLayout<QHBoxLayout>(controlContainer, "horizontalLayout_7");
    playBtn = flatButton(controlContainer, "playBtn", statePictures(icons, QStringLiteral("play"), true));
    playBtn->setFixedWidth(24);
    buttons->addWidget(playBtn);
    // The layout's own spacing is zero, so spacers make the gaps, which differ from one pair of
    // controls to the next.
    buttons->addItem(new QSpacerItem(24, 21, QSizePolicy::Fixed, QSizePolicy::Minimum));
    preBtn = flatButton(controlContainer, "preBtn", statePictures(icons, QStringLiteral("pre"), true));
    preBtn->setFixedWidth(24);
    preBtn->setAutoDefault(false);
    // Starts disabled and so shows the pre_disable picture until other code enables it.
    preBtn->setEnabled(false);
    buttons->addWidget(preBtn);
    buttons->addItem(new QSpacerItem(16, 21, QSizePolicy::Fixed, QSizePolicy::Minimum));
    nextBtn = flatButton(controlContainer, "nextBtn", statePictures(icons, QStringLiteral("next"), true));
    nextBtn->setFixedWidth(24);
    buttons->addWidget(nextBtn);
    // This spacer takes all spare width and pushes the volume controls to the right. It cannot
    // shrink below 704, so the row needs at least 912, or 960 with the tool bar's side margins.
    buttons->addItem(new QSpacerItem(704, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    // The middle picture agrees with the player's initial VolumeMid; a single picture serves every
    // button state.
    micBtn = flatButton(controlContainer, "micBtn",
                        QStringLiteral("image: url(:/res/meeting/MediaPlayer/mic_mid.png); border: 0px;"));
    micBtn->setFixedSize(20, 20);
    micBtn->setCheckable(false);
    buttons->addWidget(micBtn);
    buttons->addItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    volumeAxisContainer = namedWidget(controlContainer, "volumeAxisContainer");
    volumeAxisContainer->setFixedWidth(72);
    // Stops at 0.4999 and 0.5 make a hard edge instead of a blend, so the filled part ends at 36
    // of 72, matching the player's initial volume of 0.5.
    volumeAxis = namedWidget(volumeAxisContainer, "volumeAxis",
                             "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                             "stop:0 #53bbff, stop:0.4999 #53bbff, stop:0.5 #71ffffff, stop:1 #71ffffff);\n"
                             "border-radius: 1px;");
    volumeAxis->setGeometry(0, 11, 72, 2);
    // Created after the axis, so it is stacked above it. The radius of 6 is half its side and
    // makes the square a round dot.
    volumeSlider = namedWidget(volumeAxisContainer, "volumeSlider", "background-color: #ffffff;\nborder-radius: 6px;");
    // No layout manages this container, so positions are set by hand. The dot's centre is at 30 +
    // 6 = 36, the middle of the axis, and at height 12, level with the axis line.
    volumeSlider->setGeometry(30, 6, 12, 12);
    buttons->addWidget(volumeAxisContainer);
    controlLayout->addWidget(controlContainer);
    toolLayout->addWidget(mediaControlContainer);
    verticalLayout->addWidget(toolBarWidget);
}
