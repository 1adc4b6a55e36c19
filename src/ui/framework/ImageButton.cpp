/*
 * Draws a button from two child labels, one for the icon and one for the text, and switches their
 * look with the pointer and the checked state. Event handlers only record the wanted look in
 * m_status; paintEvent compares it with m_appliedStatus and lets _refreshLook change icon, colour
 * and background. Show, resize and screen changes void the applied look, so the next paint applies
 * it anew.
 */
#include "ui/framework/ImageButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const QString kTransparentLabel = QStringLiteral("background-color:transparent;");

} // namespace

ImageButton::ImageButton(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("ImageButton"));

    m_imageLabel = new QLabel(this);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->setScaledContents(true);
    m_imageLabel->setStyleSheet(QStringLiteral("QLabel{background-color:transparent;}"));

    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setScaledContents(false);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_imageLabel, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_textLabel, 0, Qt::AlignHCenter);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(m_spacing);
    m_layout->setAlignment(Qt::AlignCenter);

    // Both labels start with no size, so each takes up room only once it has an icon size or a
    // text.
    setIconSize(QSize(0, 0));
    m_textLabel->setFixedSize(0, 0);
    setStyleSheet(styleSheet() + QStringLiteral("border:none;"));
    connect(this, &QAbstractButton::toggled, this, &ImageButton::toggleChanged);
    setTextColor(Qt::white);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The button filters its own events, so eventFilter sees them before the normal handlers do.
    installEventFilter(this);
}

void ImageButton::setIcon(const QString& path)
{
    // Both paths must match: while a hover or checked icon is showing, setting the same normal
    // icon again still brings it up at once.
    if (path == m_icon && path == m_shownIcon)
        return;
    m_icon = path;
    m_shownIcon = path;
    _loadShownIcon();
}

void ImageButton::setHoverIcon(const QString& path)
{
    m_hoverIcon = path;
    // The new icon is loaded at once only if the hover look is on screen; otherwise it waits for
    // the next hover.
    if (m_appliedStatus == Hover)
        _refreshLook();
}

void ImageButton::setCheckedIcon(const QString& path)
{
    m_checkedIcon = path;
}

void ImageButton::setCheckedBackground(const QString& background)
{
    m_checkedBackground = background;
}

void ImageButton::setTextColor(const QColor& color)
{
    m_textColor = color;
    _applyTextColor(color);
}

void ImageButton::setTextHoverColor(const QColor& color)
{
    m_textHoverColor = color;
}

void ImageButton::setTextCheckedColor(const QColor& color)
{
    m_textCheckedColor = color;
}

void ImageButton::setFontWeight(int weight)
{
    // Only stored here; _applyFont writes it to the label at the next font change.
    m_fontWeight = weight;
}

void ImageButton::setText(const QString& text)
{
    if (text == m_textLabel->text())
        return;
    m_textLabel->setText(text);
    _updateTextLabelSize();
}

QString ImageButton::text() const
{
    return m_textLabel->text();
}

void ImageButton::setIconSize(QSize size)
{
    QAbstractButton::setIconSize(size);
    m_imageLabel->resize(iconSize());
    // Equal minimum and maximum keep the layout from stretching the label, and its scaled contents
    // fit the picture to this size.
    m_imageLabel->setMinimumSize(iconSize());
    m_imageLabel->setMaximumSize(iconSize());
}

void ImageButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    m_layout->setSpacing(spacing);
}

void ImageButton::forceRefreshDisplay()
{
    // Loads the shown path again, which setIcon skips when the path has not changed.
    _loadShownIcon();
}

QRect ImageButton::iconGeometry() const
{
    return m_imageLabel->geometry();
}

void ImageButton::updateStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    update();
}

void ImageButton::toggleChanged(bool checked)
{
    // The repaint Qt makes on every toggle applies the look.
    m_status = checked ? Checked : Normal;
}

bool ImageButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::ScreenChangeInternal) {
            // This value equals no Status, so the next paint is bound to apply the look again.
            m_appliedStatus = kNoLookApplied;
        } else if (event->type() == QEvent::FontChange) {
            _applyFont();
        }
    }
    return QPushButton::eventFilter(watched, event);
}

void ImageButton::mousePressEvent(QMouseEvent* event)
{
    updateStatus(Hover);
    QPushButton::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler toggles the button only after this, so isChecked() is still the old state.
    // Clicking an unchecked checkable button keeps Hover here, then toggleChanged sets Checked.
    if (isChecked())
        updateStatus(Checked);
    else
        updateStatus(m_status == Hover ? Hover : Normal);
    QPushButton::mouseReleaseEvent(event);
}

void ImageButton::enterEvent(QEvent* event)
{
    updateStatus(Hover);
    QPushButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    updateStatus(isChecked() ? Checked : Normal);
    QPushButton::leaveEvent(event);
}

void ImageButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_status != m_appliedStatus) {
        // Recorded before the refresh because _refreshLook switches on it, and because the repaint
        // that the label changes cause must find nothing left to do.
        m_appliedStatus = m_status;
        _refreshLook();
    }
}

void ImageButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    m_appliedStatus = kNoLookApplied;
    // The text label is as wide as the button, so it has to follow each resize.
    _updateTextLabelSize();
}

void ImageButton::showEvent(QShowEvent* event)
{
    m_appliedStatus = kNoLookApplied;
    QPushButton::showEvent(event);
}

void ImageButton::hideEvent(QHideEvent* event)
{
    // Drops the hover request, so the button does not come back hovered at the next show.
    updateStatus(Normal);
    QPushButton::hideEvent(event);
}

void ImageButton::changeEvent(QEvent* event)
{
    // Reapplies the look already on screen; if none is applied, this does nothing and the next
    // paint does the work.
    if (event->type() == QEvent::LanguageChange)
        _refreshLook();
    QPushButton::changeEvent(event);
}

// Only Normal resets everything. Hover leaves the checked background in place, and Hover or
// Checked without an icon of its own keeps the icon shown before: a checked button with no hover
// icon still shows its checked icon under the pointer.
void ImageButton::_refreshLook()
{
    switch (m_appliedStatus) {
    case Hover:
        if (!m_hoverIcon.isEmpty()) {
            m_shownIcon = m_hoverIcon;
            _loadShownIcon();
        }
        _applyTextColor(m_textHoverColor);
        break;
    case Checked:
        _applyCheckedBackground(true);
        _applyTextColor(m_textCheckedColor);
        if (!m_checkedIcon.isEmpty()) {
            m_shownIcon = m_checkedIcon;
            _loadShownIcon();
        }
        break;
    case Normal:
        _applyCheckedBackground(false);
        _applyTextColor(m_textColor);
        m_shownIcon = m_icon;
        _loadShownIcon();
        break;
    default:
        break;
    }
}

void ImageButton::_loadShownIcon()
{
    m_imageLabel->setPixmap(m_shownIcon.isEmpty() ? QPixmap() : QPixmap(m_shownIcon));
}

void ImageButton::_applyTextColor(const QColor& color)
{
    // A look without a colour of its own keeps the one on the label.
    if (!color.isValid())
        return;
    QPalette palette = m_textLabel->palette();
    palette.setColor(QPalette::All, m_textLabel->backgroundRole(), color);
    palette.setColor(QPalette::All, m_textLabel->foregroundRole(), color);
    m_textLabel->setPalette(palette);
}

void ImageButton::_applyCheckedBackground(bool on)
{
    if (m_checkedBackground.isEmpty())
        return;
    QString style = styleSheet();
    if (on) {
        // Keeps the background from being appended twice when the checked look is applied again
        // after a resize or show.
        if (style.contains(m_checkedBackground))
            return;
        setStyleSheet(style + m_checkedBackground);
        // A style declaration without a selector also reaches child widgets, so the label is made
        // transparent to keep it from painting the background a second time.
        if (!m_textLabel->styleSheet().contains(kTransparentLabel))
            m_textLabel->setStyleSheet(m_textLabel->styleSheet() + QStringLiteral(";") + kTransparentLabel);
        return;
    }
    if (style.contains(m_checkedBackground)) {
        // Cuts out just the added text, so the rest of the sheet, such as the border rule from the
        // constructor, survives.
        style.remove(m_checkedBackground);
        setStyleSheet(style);
    }
}

void ImageButton::_updateTextLabelSize()
{
    if (m_textLabel->text().isEmpty()) {
        m_textLabel->resize(0, 0);
        m_textLabel->setFixedSize(0, 0);
        return;
    }
    // The full button width by one line of text, in which the label centres its text.
    const QSize size(width(), QFontMetrics(m_textLabel->font()).height());
    m_textLabel->resize(size);
    m_textLabel->setFixedSize(size);
}

void ImageButton::_applyFont()
{
    const QFont f = font();
    // A 14 pixel Arial at weight 400 gives font: 14px "Arial";font-weight:400. The label's height
    // depends on the font, so its size is worked out again afterwards.
    m_textLabel->setStyleSheet(QStringLiteral("font: %1px \"%2\";font-weight:%3")
                                   .arg(f.pixelSize())
                                   .arg(f.family())
                                   .arg(m_fontWeight));
    _updateTextLabelSize();
}
