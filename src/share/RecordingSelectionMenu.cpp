/*
 * Keeps a set of recording flags and dresses two menu rows to match it. Flags come in from the
 * host through setupRecordingState(), while a click on a row swaps that row's idle and on flags.
 * Both paths end in _addRecordingStates(), which merges the flags and refreshes titles, colours,
 * icons and the menu's width. A click is then passed to selectionCallback, after which the menu
 * hides itself. Painting here covers only the arrow, since the panel behind the rows is drawn by
 * the style sheet.
 */
#include "share/RecordingSelectionMenu.h"

#include "share/RecordingSelectionMenuItem.h"
#include "ui_RecordingSelectionMenu.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {
// The arrow's base runs from 15 to 27 px past the margin, its tip at 21.
constexpr int kArrowStart = 15;
constexpr int kArrowTip = 21;
constexpr int kArrowEnd = 27;
constexpr int kMinimumWidth = 108;
} // namespace

RecordingSelectionMenu::RecordingSelectionMenu(QWidget* parent, ArrowDirection arrowDirection, MenuHost host)
    : QWidget(parent), m_ui(new Ui::RecordingSelectionMenu), m_arrowDirection(arrowDirection)
{
    m_ui->setupUi(this);
    m_ui->item_localRecord->setTitle(tr("本地录制"));
    m_ui->item_cloudRecord->setTitle(tr("云端录制"));
    for (RecordingSelectionMenuItem* item : {m_ui->item_localRecord, m_ui->item_cloudRecord})
        connect(item, &RecordingSelectionMenuItem::sigMenuItemDidClicked, this,
                &RecordingSelectionMenu::onMenuItemDidClicked);
    // setWindowFlags() replaces the whole set of flags, so each branch has to name every flag it
    // wants.
    if (host == ShareToolbarHost)
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SubWindow);
    else
        setWindowFlags(Qt::FramelessWindowHint | Qt::SubWindow);
    // Lets what lies behind the menu show through around the arrow and the rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("#trueWidget{background-color:rgba(35, 36, 51, 0.96);border-radius:3px;}"));
    // The flag set starts empty, so this gives each row its idle flag. Without it the rows would
    // look idle but a click would match no branch and do nothing.
    setupRecordingState(RecordingStates(CloudRecordingIdle | LocalRecordingIdle));
}

RecordingSelectionMenu::~RecordingSelectionMenu()
{
    delete m_ui;
}

// This overload hides QWidget::show() by name, so the base call must be qualified.
void RecordingSelectionMenu::show(QPoint point)
{
    QWidget::show();
    raise();
    move(point);
}

void RecordingSelectionMenu::hide()
{
    // The qualifier is needed: a plain hide() would call this method again without end.
    QWidget::hide();
}

// Merges instead of replacing: a row whose flags are not passed keeps its state. With 36 stored
// (cloud idle 4, local idle 32), passing CloudRecordingOn (1) clears 2, 4 and 8, leaving 32, and
// the merge gives 33. Pass at most one flag for each row, because the merge adds back whatever was
// passed.
void RecordingSelectionMenu::setupRecordingState(RecordingStates flags)
{
    // Cloud flags replace each other, as do the two local ones.
    for (RecordingState cloud : {CloudRecordingOn, CloudRecordingByOthers, CloudRecordingIdle, CloudRecordingUnavailable}) {
        if (!flags.testFlag(cloud))
            continue;
        for (RecordingState other :
             {CloudRecordingOn, CloudRecordingByOthers, CloudRecordingIdle, CloudRecordingUnavailable}) {
            if (other != cloud)
                m_recordingStates &= ~RecordingStates(other);
        }
    }
    if (flags.testFlag(LocalRecordingIdle))
        m_recordingStates &= ~RecordingStates(LocalRecordingOn);
    if (flags.testFlag(LocalRecordingOn))
        m_recordingStates &= ~RecordingStates(LocalRecordingIdle);
    _addRecordingStates(flags);
}

bool RecordingSelectionMenu::_hasRecordingState(RecordingState state) const
{
    return m_recordingStates.testFlag(state);
}

void RecordingSelectionMenu::_addRecordingState(RecordingState state)
{
    _addRecordingStates(RecordingStates(state));
}

void RecordingSelectionMenu::_addRecordingStates(RecordingStates states)
{
    // Only adds bits, so callers clear the opposing flag beforehand.
    m_recordingStates |= states;
    _refreshMenuItemUI();
}

// Does not refresh the rows. The click handlers follow it with _addRecordingState(), which does; a
// removal alone would leave the old title on screen.
void RecordingSelectionMenu::_removeRecordingState(RecordingState state)
{
    m_recordingStates &= ~RecordingStates(state);
}

RecordingSelectionMenu::RecordingState RecordingSelectionMenu::_getCloudRecordingState() const
{
    // The list order is also the priority should several cloud flags be set: the first match wins.
    for (RecordingState cloud : {CloudRecordingOn, CloudRecordingByOthers, CloudRecordingIdle, CloudRecordingUnavailable}) {
        if (_hasRecordingState(cloud))
            return cloud;
    }
    return CloudRecordingIdle;
}

RecordingSelectionMenu::RecordingState RecordingSelectionMenu::_getLocalRecordingState() const
{
    // With neither local flag set the row counts as idle.
    return _hasRecordingState(LocalRecordingOn) ? LocalRecordingOn : LocalRecordingIdle;
}

QMap<int, QMap<QString, QVariant>> RecordingSelectionMenu::_getMenuItemUIStatesMap() const
{
    // QVariant lets one map carry a text, a number and a bool; _refreshMenuItemUI() must convert
    // each back to the same type.
    const auto look = [](const QString& title, int colour, bool icon) {
        return QMap<QString, QVariant>{
            {RecordingSelectionMenuItem::RecordingMenuItemTitleKey, title},
            {RecordingSelectionMenuItem::RecordingMenuItemTitleColorKey, colour},
            {RecordingSelectionMenuItem::RecordingMenuItemIconVisibilityKey, icon},
        };
    };
    constexpr int white = RecordingSelectionMenuItem::TitleColorWhite;
    constexpr int gray = RecordingSelectionMenuItem::TitleColorGray;
    // Keyed by the flag's value. The two gray looks belong to the states in which
    // _cloudRecordingDidClicked() ignores the click.
    return {
        {CloudRecordingOn, look(tr("停止云端录制"), white, true)},
        {CloudRecordingByOthers, look(tr("远端云录制中"), gray, false)},
        {CloudRecordingIdle, look(tr("云端录制"), white, false)},
        {CloudRecordingUnavailable, look(tr("云端录制"), gray, false)},
        {LocalRecordingOn, look(tr("停止本地录制"), white, true)},
        {LocalRecordingIdle, look(tr("本地录制"), white, false)},
    };
}

void RecordingSelectionMenu::_refreshMenuItemUI()
{
    const QMap<int, QMap<QString, QVariant>> looks = _getMenuItemUIStatesMap();
    const std::pair<RecordingSelectionMenuItem*, RecordingState> rows[] = {
        {m_ui->item_localRecord, _getLocalRecordingState()},
        {m_ui->item_cloudRecord, _getCloudRecordingState()},
    };
    for (const auto& row : rows) {
        // A state without an entry would yield an empty title, white colour (0) and no icon, so a
        // new state needs a look in the map too.
        const QMap<QString, QVariant> look = looks.value(row.second);
        row.first->setTitle(look.value(RecordingSelectionMenuItem::RecordingMenuItemTitleKey).toString());
        row.first->setTitleColor(RecordingSelectionMenuItem::TitleColor(
            look.value(RecordingSelectionMenuItem::RecordingMenuItemTitleColorKey).toInt()));
        row.first->setIconVisible(look.value(RecordingSelectionMenuItem::RecordingMenuItemIconVisibilityKey).toBool());
    }
    // Has to come after the loop, because the width is measured from the titles just set.
    _adjustFrame();
}

float RecordingSelectionMenu::_getMenuItemMaxWidth() const
{
    return float(qMax(m_ui->item_localRecord->getMenuItemSizeHint().width(),
                      m_ui->item_cloudRecord->getMenuItemSizeHint().width()));
}

int RecordingSelectionMenu::_getMenuFittingWidth() const
{
    const QMargins margins = m_ui->verticalLayout->contentsMargins();
    const int width = int(std::ceil(margins.left() + _getMenuItemMaxWidth() + margins.right()));
    // Widths of 107 or less become 108. Margins of 10 and 10 with an 80 px row give 100, hence
    // 108; with a 100 px row the result is 120.
    return width <= kMinimumWidth - 1 ? kMinimumWidth : width;
}

void RecordingSelectionMenu::_adjustFrame()
{
    // Lets the layout settle the height first; the resize below then overrides only the width.
    adjustSize();
    resize(_getMenuFittingWidth(), height());
}

float RecordingSelectionMenu::getTrueWidgetX() const
{
    return float(m_ui->trueWidget->x());
}

// Moves left by 21 px, the arrow tip's offset, plus the panel's own x. For a target at 500 and a
// panel at 10 the result is 469. If the left margin is also 10, paintEvent() puts the tip at 469 +
// 10 + 21 = 500.
float RecordingSelectionMenu::_translateX(float x) const
{
    return x - kArrowStart - (kArrowTip - kArrowStart) - getTrueWidgetX();
}

float RecordingSelectionMenu::getXDependingOnArrow(const QWidget* widget) const
{
    // Aims at the widget's horizontal centre: a 40 px wide button at global x 480 gives 500. The
    // result is a global x as well.
    return _translateX(float(widget->mapToGlobal(QPoint(0, 0)).x() + 0.5 * widget->width()));
}

void RecordingSelectionMenu::onMenuItemDidClicked(QWidget* widget)
{
    // The signal carries a plain QWidget, so null or a widget of another type ends here.
    auto* item = qobject_cast<RecordingSelectionMenuItem*>(widget);
    if (!item)
        return;
    if (item == m_ui->item_localRecord)
        _localRecordingDidClicked();
    else if (item == m_ui->item_cloudRecord)
        _cloudRecordingDidClicked();
}

void RecordingSelectionMenu::_report(RecordingType type, bool start)
{
    // Calling an empty std::function throws, hence the test. The flags are already switched at
    // this point, so the callback sees the new state in currentRecordingStates().
    if (selectionCallback)
        selectionCallback(type, start);
    hide();
}

// Flips the row at once, without waiting for the host's result. If a start fails, the row reads as
// on until another click or a setupRecordingState() call changes it.
void RecordingSelectionMenu::_localRecordingDidClicked()
{
    if (_hasRecordingState(LocalRecordingIdle)) {
        _removeRecordingState(LocalRecordingIdle);
        _addRecordingState(LocalRecordingOn);
        _report(LocalRecordingType, true);
    } else if (_hasRecordingState(LocalRecordingOn)) {
        // Must go before the idle flag is added: _getLocalRecordingState() prefers the on flag, so
        // the refresh would otherwise still show the stop title.
        _removeRecordingState(LocalRecordingOn);
        _addRecordingState(LocalRecordingIdle);
        _report(LocalRecordingType, false);
    }
}

void RecordingSelectionMenu::_cloudRecordingDidClicked()
{
    // Someone else's or an unavailable cloud recording cannot be changed here.
    if (_hasRecordingState(CloudRecordingByOthers) || _hasRecordingState(CloudRecordingUnavailable))
        return;
    if (_hasRecordingState(CloudRecordingIdle)) {
        _removeRecordingState(CloudRecordingIdle);
        _addRecordingState(CloudRecordingOn);
        _report(CloudRecordingType, true);
    } else if (_hasRecordingState(CloudRecordingOn)) {
        _removeRecordingState(CloudRecordingOn);
        _addRecordingState(CloudRecordingIdle);
        _report(CloudRecordingType, false);
    }
}

void RecordingSelectionMenu::paintEvent(QPaintEvent*)
{
    const QMargins m = m_ui->verticalLayout->contentsMargins();
    const int w = width();
    const int h = height();
    QPolygon arrow;
    switch (m_arrowDirection) {
    case ArrowUp:
        // The arrow fills the layout margin, so a zero margin on that side flattens it to nothing.
        // With left 10 and top 8 the points are (25, 8), (31, 0) and (37, 8).
        arrow << QPoint(m.left() + kArrowStart, m.top()) << QPoint(m.left() + kArrowTip, 0)
              << QPoint(m.left() + kArrowEnd, m.top());
        break;
    case ArrowLeft:
        // Side arrows are measured up from the bottom. Height 100 and bottom margin 10 put the tip
        // at y 69 and the base from 75 to 63.
        arrow << QPoint(m.left(), h - m.bottom() - kArrowStart) << QPoint(0, h - m.bottom() - kArrowTip)
              << QPoint(m.left(), h - m.bottom() - kArrowEnd);
        break;
    case ArrowDown:
        arrow << QPoint(m.left() + kArrowStart, h - m.bottom()) << QPoint(m.left() + kArrowTip, h)
              << QPoint(m.left() + kArrowEnd, h - m.bottom());
        break;
    case ArrowRight:
        arrow << QPoint(w - m.right(), h - m.bottom() - kArrowStart) << QPoint(w, h - m.bottom() - kArrowTip)
              << QPoint(w - m.right(), h - m.bottom() - kArrowEnd);
        break;
    default:
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Alpha 245 is 0.96 of 255 (244.8) rounded, so the arrow matches the panel colour in the style
    // sheet.
    painter.setBrush(QColor(35, 36, 51, 245));
    painter.drawPolygon(arrow);
}
