/*
 * Shows one toolbar button as an icon, a title and a title colour, each looked up by the current
 * event. buttonWithType fills the lookup maps for a type and state but draws nothing; setEvent
 * then puts the matching entries on the labels, so a change of type needs both calls, in that
 * order. The mouse handlers take the same path, and click goes out on press or on release
 * depending on the type. m_event holds the last look applied, and the mouse handlers do nothing
 * while it is STBEventDisabled. The wave and the badge are child widgets created on demand and
 * positioned by hand.
 */
#include "share/ShareToolbarButton.h"

#include "app/UILog.h"
#include "share/EllipseWave.h"
#include "share/ShareReminder.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>

namespace {
const char* const kHoverBlue = "#44B5FF";
const char* const kHoverRed = "#FF6666";
// Eight-digit colours put alpha first in Qt: CC is 204 of 255, so white at 80 percent, and 4C is
// 76 of 255, about 30 percent.
const char* const kNormalColour = "#CCFFFFFF";
const char* const kDisabledColour = "#4CFFFFFF";
} // namespace

void Ui_ShareToolbarButton::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ShareToolbarButton"));
    form->resize(44, 56);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form->setMouseTracking(true);
    form->setWindowTitle(QStringLiteral("Form"));
    form->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    shareToolbarButtonLayout = new QVBoxLayout(form);
    shareToolbarButtonLayout->setObjectName(QStringLiteral("shareToolbarButtonLayout"));
    shareToolbarButtonLayout->setSpacing(3);
    // At the initial height of 56, the margins take 14, the spacing 3 and the title 16, which
    // leaves 23 for the icon.
    shareToolbarButtonLayout->setContentsMargins(0, 7, 0, 7);
    iconWidget = new QLabel(form);
    iconWidget->setObjectName(QStringLiteral("iconWidget"));
    iconWidget->setCursor(Qt::PointingHandCursor);
    iconWidget->setScaledContents(true);
    shareToolbarButtonLayout->addWidget(iconWidget, 0, Qt::AlignHCenter);
    titleLabel = new QLabel(form);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setMinimumSize(0, 16);
    // 16777215 is Qt's own upper limit for a widget's size, so the width stays free while the
    // height is held at 16.
    titleLabel->setMaximumSize(16777215, 16);
    titleLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    QFont font = titleLabel->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    titleLabel->setFont(font);
    shareToolbarButtonLayout->addWidget(titleLabel, 0, Qt::AlignHCenter);
}

ShareToolbarButton::ShareToolbarButton(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui_ShareToolbarButton)
{
    registerShareToolbarTypes();
    m_ui->setupUi(this);
    buttonWithType(STBTypeNone, 0);
    setStyleSheet(QStringLiteral("font-size: 11px;font-weight: 400;"));
}

ShareToolbarButton::~ShareToolbarButton()
{
    delete m_ui;
}

QString ShareToolbarButton::shownTitle() const
{
    return m_ui->titleLabel->text();
}

// Only the default branch clears the maps. Elsewhere an insert replaces the entry under the same
// key and the rest stay from the previous type or state: a camera button that goes from state 0 to
// 1 keeps its disabled icon, because the second row gives none.
void ShareToolbarButton::buttonWithType(STBType type, STBState state)
{
    m_type = type;
    m_state = state;
    const bool second = state != 0;
    switch (type) {
    case STBTypeMore:
        _addTitleWithEvent(tr("更多"), kAllEvents);
        _addTitleColorWithEvent(kHoverBlue, STBEventHover);
        _addIcons(":/icons/more_normal.png", ":/icons/more_hover.png", ":/icons/more_pressed.png", QString());
        break;
    case STBTypeAnnotate:
        _addTitleWithEvent(tr("标注"), kAllEvents);
        _addTitleColorWithEvent(kHoverBlue, STBEventHover);
        _addIcons(":/icons/ano_normal.png", ":/icons/ano_hover.png", ":/icons/ano_click.png",
                  ":/icons/ano_disable.png");
        break;
    case STBTypeParticipants:
    case STBTypeHost:
        // The count is written into the title here, so a new number shows only after
        // buttonWithType and then a refresh have run again. With 12 participants the title ends in
        // "(12)".
        _addTitleWithEvent((type == STBTypeHost ? tr("主持会议") : tr("参会者"))
                               + QStringLiteral("(%1)").arg(m_participants),
                           kAllEvents);
        _addTitleColorWithEvent(kHoverBlue, STBEventHover);
        _addIcons(":/icons/icon_part_normal.png", ":/icons/icon_part_hover.png", ":/icons/icon_part_click.png",
                  ":/icons/icon_part_disable.png");
        break;
    case STBTypeShare:
        _addTitleWithEvent(tr("共享"), kAllEvents);
        _addTitleColorWithEvent(kHoverBlue, STBEventHover);
        _addIcons(":/icons/share_normal.png", ":/icons/share_hover.png", ":/icons/share_click.png",
                  ":/icons/share_disable.png");
        break;
    case STBTypeRecord:
        if (!second) {
            _addTitleWithEvent(tr("开始录制"), kAllEvents);
            _addTitleColorWithEvent(kHoverBlue, STBEventHover);
            _addIcons(":/icons/start_record_normal.png", ":/icons/start_record_hover.png",
                      ":/icons/start_record_click.png", ":/icons/start_record_disable.png");
        } else {
            _addTitleWithEvent(tr("停止录制"), kAllEvents);
            _addTitleColorWithEvent(kHoverRed, STBEventHover);
            _addIcons(":/icons/stop_record_normal.png", ":/icons/stop_record_hover.png",
                      ":/icons/stop_record_click.png", ":/icons/stop_record_disable.png");
        }
        break;
    case STBTypeCamera:
        // The title names what a click will do, not the present state: state 0 means the camera is
        // on and offers to turn it off.
        if (!second) {
            _addTitleWithEvent(tr("关闭摄像头"), kAllEvents);
            _addTitleColorWithEvent(kHoverBlue, STBEventHover);
            _addIcons(":/icons/camera_normal.png", ":/icons/camera_hover.png", ":/icons/camera_click.png",
                      ":/res/meeting/camera_disabled.png");
        } else {
            _addTitleWithEvent(tr("开启摄像头"), kAllEvents);
            _addTitleColorWithEvent(kHoverRed, STBEventHover);
            _addTitleColorWithEvent(kNormalColour, STBEventPressed);
            _addIcons(":/icons/open_camera_click.png", ":/icons/open_camera_hover.png",
                      ":/icons/open_camera_click.png", QString());
        }
        break;
    case STBTypeMicrophone:
        if (!second) {
            _addTitleWithEvent(tr("静音"), kAllEvents);
            _addTitleColorWithEvent(kHoverBlue, STBEventHover);
            _addIcons(":/icons/micbase.png", ":/icons/mic_hover.png", ":/icons/mic_click.png", QString());
        } else {
            _addTitleWithEvent(tr("取消静音"), kAllEvents);
            _addTitleColorWithEvent(kHoverRed, STBEventHover);
            _addTitleColorWithEvent(kNormalColour, STBEventPressed);
            _addIcons(":/icons/open_mic_click.png", ":/icons/open_mic_hover.png", ":/icons/open_mic_hover.png",
                      QString());
        }
        // The wave belongs to the live microphone, state 0, so the muted state hides it.
        _setWaveShown(!second);
        break;
    case STBTypeRaiseHand:
        if (state == MicForceMayAsk) {
            _addTitleWithEvent(tr("举手发言"), kAllEvents);
            _addTitleColorWithEvent(kHoverBlue, STBEventHover);
            _addIcons(":/icons/hands_up_normal.png", ":/icons/hands_up_hover.png", ":/icons/hands_up_click.png",
                      ":/icons/hands_up_disable.png");
        } else if (state == MicForcePending) {
            _addTitleWithEvent(tr("取消举手"), kAllEvents);
            _addTitleColorWithEvent(kHoverBlue, STBEventHover);
            _addIcons(":/icons/hands_down_normal.png", ":/icons/hands_down_hover.png",
                      ":/icons/hands_down_click.png", ":/icons/hands_down_disable.png");
        } else if (state == MicForceAllowed) {
            _addTitleWithEvent(tr("结束发言"), kAllEvents);
            _addTitleColorWithEvent(kHoverBlue, STBEventHover);
            _addIcons(":/icons/end_speaker_normal.png", ":/icons/end_speaker_hover.png",
                      ":/icons/end_speaker_click.png", QString());
        }
        // The same button may have been a microphone before, so a wave left from then has to go.
        _setWaveShown(false);
        break;
    default:
        m_titles.clear();
        m_colours.clear();
        m_icons.clear();
        break;
    }
    // These come after the switch because the default branch clears the colour map; placed before
    // it, they would be lost for STBTypeNone.
    _addTitleColorWithEvent(kNormalColour, STBEventNormal);
    _addTitleColorWithEvent(kDisabledColour, STBEventDisabled);
}

// An empty disabled path stores nothing, so a button with no earlier disabled entry keeps the icon
// it shows when it is disabled.
void ShareToolbarButton::_addIcons(const QString& normal, const QString& hover, const QString& pressed,
                                   const QString& disabled)
{
    _addIconWithEvent(normal, STBEventNormal);
    _addIconWithEvent(hover, STBEventHover);
    _addIconWithEvent(pressed, STBEventPressed);
    if (!disabled.isEmpty())
        _addIconWithEvent(disabled, STBEventDisabled);
    if (m_iconSizeFixed)
        return;
    // The images are drawn at three times the size shown; the first row sets it for good.
    m_iconSizeFixed = true;
    // Rounds to the nearest pixel: an image 71 wide gives 24, where plain truncation would give
    // 23. Later images are scaled to this size by the label, so the first normal image must load,
    // as a null pixmap measures 0 by 0.
    const QSize size = QPixmap(normal).size();
    m_ui->iconWidget->setFixedSize(int(std::lround(size.width() / 3.0)), int(std::lround(size.height() / 3.0)));
}

// Applies the look for an event and, if emitClick is set and the event is a press, reports the
// click. This is also the way out of the disabled look, since the mouse handlers return early
// there.
void ShareToolbarButton::setEvent(STBEvent event, bool emitClick)
{
    bool showLook = true;
    // The wave covers a live microphone's icon only in the normal look; hover and press hide it so
    // that their own icons can be seen.
    if (m_type == STBTypeMicrophone && m_state == 0) {
        if (event == STBEventHover || event == STBEventPressed) {
            _setWaveShown(false);
        } else if (event == STBEventNormal) {
            _setWaveShown(true);
            _updateButtonContent(STBEventNormal);
            // The look has just been drawn, so this stops it being drawn a second time below.
            showLook = false;
        }
    }
    if (showLook)
        _updateButtonContent(event);
    // m_event was updated by the draw above, so this tests the new event. Hover and normal emit
    // nothing even when emitClick is true.
    if (!emitClick || m_event != STBEventPressed)
        return;
    // Relies on the order of the STBType values: types below STBTypeRecord report 0, those from
    // there up to STBTypeRaiseHand report their state, and STBTypeRaiseHand emits nothing here
    // because its release does.
    if (m_type < STBTypeRecord)
        emit click(m_type, 0);
    else if (m_type < STBTypeRaiseHand)
        emit click(m_type, m_state);
}

// An empty lookup leaves the matching part as it is on screen, so a missing entry never blanks the
// button.
void ShareToolbarButton::_updateButtonContent(STBEvent event)
{
    m_event = event;
    const QString title = _titleWithEvent(event);
    if (!title.isEmpty())
        m_ui->titleLabel->setText(title);
    const int textWidth = m_ui->titleLabel->fontMetrics().boundingRect(m_ui->titleLabel->text()).width();
    // The button grows to fit but does not shrink again. At width 44 a title of 52 sets 56; the
    // resize this causes on a visible button comes back here, finds 52 within 56 and stops.
    if (textWidth > width())
        setFixedWidth(textWidth + 4);
    const QString colour = _titleColorWithEvent(event);
    if (!colour.isEmpty())
        m_ui->titleLabel->setStyleSheet(QStringLiteral("color:%1;").arg(colour));
    const QString icon = _iconUrlWithEvent(event);
    // Comparing paths avoids loading the same image again on each hover or resize.
    if (!icon.isEmpty() && icon != m_shownIcon) {
        m_shownIcon = icon;
        m_ui->iconWidget->setPixmap(QPixmap(icon));
    }
    if (m_badge)
        m_badge->updateEnable(m_event != STBEventDisabled);
}

// Stores the count only; the title picks it up at the next buttonWithType.
void ShareToolbarButton::updateParticipantsNumber(unsigned int number)
{
    m_participants = number;
    UILogImpl("UI", 2, "%s, number: %d", "updateParticipantsNumber", int(number));
}

void ShareToolbarButton::updateNumber(unsigned int number)
{
    // Zero hides an existing badge and does not create one.
    if (number == 0) {
        if (m_badge)
            m_badge->hide();
        return;
    }
    if (!m_badge)
        m_badge = new ShareReminder(this, m_type);
    m_badge->show();
    m_badge->updateNumber(number);
    // Runs last because the position depends on the badge's current width.
    _placeBadge();
}

void ShareToolbarButton::updatePeak(float peak)
{
    // Peaks for a muted microphone or another type are dropped, which also keeps a wave from being
    // created for them.
    if (m_type != STBTypeMicrophone || m_state != 0)
        return;
    _fetchWave()->updatePeak(peak);
}

// Without asMask the value is used whole as one key, so kAllEvents becomes the entry that wins
// over the others. With asMask each set bit gets its own entry: 6 skips 1, stores under 2 and 4,
// and ends at 8. Zero stores nothing.
void ShareToolbarButton::addTitleWithEvent(QString text, int event, bool asMask)
{
    if (!asMask)
        return _addTitleWithEvent(text, event);
    for (int bit = 1; bit <= event && bit > 0; bit <<= 1) {
        if (event & bit)
            _addTitleWithEvent(text, bit);
    }
}

// Colours set here for the normal or disabled event last only until the next buttonWithType, which
// writes both again.
void ShareToolbarButton::addTitleColorWithEvent(QString text, int event, bool asMask)
{
    if (!asMask)
        return _addTitleColorWithEvent(text, event);
    for (int bit = 1; bit <= event && bit > 0; bit <<= 1) {
        if (event & bit)
            _addTitleColorWithEvent(text, bit);
    }
}

// buttonWithType stores no icon under kAllEvents, so one set here under that key overrides its
// rows until the default branch clears the map.
void ShareToolbarButton::addIconWithEvent(QString text, int event, bool asMask)
{
    if (!asMask)
        return _addIconWithEvent(text, event);
    for (int bit = 1; bit <= event && bit > 0; bit <<= 1) {
        if (event & bit)
            _addIconWithEvent(text, bit);
    }
}

void ShareToolbarButton::_addTitleWithEvent(const QString& text, int event)
{
    m_titles.insert(event, text);
}

void ShareToolbarButton::_addTitleColorWithEvent(const QString& text, int event)
{
    m_colours.insert(event, text);
}

void ShareToolbarButton::_addIconWithEvent(const QString& text, int event)
{
    m_icons.insert(event, text);
}

// An entry under kAllEvents wins over the one for the event; with neither, the result is an empty
// string.
QString ShareToolbarButton::_titleWithEvent(int event) const
{
    return m_titles.value(kAllEvents, m_titles.value(event));
}

QString ShareToolbarButton::_titleColorWithEvent(int event) const
{
    return m_colours.value(kAllEvents, m_colours.value(event));
}

QString ShareToolbarButton::_iconUrlWithEvent(int event) const
{
    return m_icons.value(kAllEvents, m_icons.value(event));
}

void ShareToolbarButton::mousePressEvent(QMouseEvent*)
{
    if (m_event == STBEventDisabled)
        return;
    // STBTypeRecord is held back here because its click is sent on release, with the new state.
    setEvent(STBEventPressed, m_type != STBTypeRecord);
}

void ShareToolbarButton::mouseReleaseEvent(QMouseEvent*)
{
    if (m_event == STBEventDisabled)
        return;
    if (m_type == STBTypeMicrophone) {
        // Fault mended: the press already reported the microphone, and the
        // meeting's mute request sets this button's new state before the
        // release; toggling it again here would show a live microphone as
        // muted (and a muted one as live).
        setEvent(STBEventHover, true);
        return;
    }
    // Reports the state before the change, while a record button reports the one after it. Then
    // any nonzero state becomes MicForceMayAsk and zero becomes MicForcePending, and since this
    // follows the emit, it overrides a state set by a directly connected receiver.
    if (m_type == STBTypeRaiseHand) {
        const STBState before = m_state;
        emit click(m_type, before);
        m_state = before != 0 ? MicForceMayAsk : MicForcePending;
    } else {
        m_state = m_state == 0 ? 1 : 0;
    }
    if (m_type == STBTypeRecord) {
        // The look waits for the toolbar to confirm the recording state.
        emit click(m_type, m_state);
        return;
    }
    // The maps must be rebuilt for the new state before the hover look is taken from them.
    buttonWithType(m_type, m_state);
    setEvent(STBEventHover, true);
}

void ShareToolbarButton::enterEvent(QEvent*)
{
    if (m_event != STBEventDisabled)
        setEvent(STBEventHover, true);
}

void ShareToolbarButton::leaveEvent(QEvent*)
{
    if (m_event != STBEventDisabled)
        setEvent(STBEventNormal, true);
}

// Applies the current event again and changes neither the type nor the state.
void ShareToolbarButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        _updateButtonContent(m_event);
}

void ShareToolbarButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_type == STBTypeMicrophone && m_state == 0)
        _fetchWave();
    if (m_type == STBTypeParticipants || m_type == STBTypeHost) {
        // Creates the badge hidden, so that it appears only once updateNumber gets a nonzero
        // count.
        if (!m_badge) {
            m_badge = new ShareReminder(this, m_type);
            m_badge->hide();
        }
        _placeBadge();
    }
}

void ShareToolbarButton::_setWaveShown(bool shown)
{
    if (shown)
        _fetchWave()->show();
    else if (m_wave)
        m_wave->hide();
}

// Creates the wave on first use and moves it on every call, so it follows the icon when the layout
// changes. The show() is needed because Qt keeps a child hidden if it is added to a parent already
// on screen.
EllipseWave* ShareToolbarButton::_fetchWave()
{
    if (!m_wave) {
        m_wave = new EllipseWave(this);
        m_wave->show();
    }
    const QRect icon = m_ui->iconWidget->geometry();
    // Centres a wave narrower than the icon: with the icon at 10, 24 wide, and a wave of 12, x is
    // 16.
    m_wave->move(icon.x() + std::abs(icon.width() - m_wave->width()) / 2, 8);
    return m_wave;
}

void ShareToolbarButton::_placeBadge()
{
    if (!m_badge)
        return;
    const QRect icon = m_ui->iconWidget->geometry();
    const int right = icon.x() + icon.width();
    // Overlaps the icon by 10 if the badge would fit beside it, else sits flush with the button's
    // right edge. In a button 44 wide with the icon ending at 34, a badge of 10 goes to 24 and one
    // of 16 goes to 28.
    const int x = right + m_badge->width() <= width() ? right - 10 : width() - m_badge->width();
    m_badge->move(x, m_type == STBTypeMore ? 10 : 0);
}
