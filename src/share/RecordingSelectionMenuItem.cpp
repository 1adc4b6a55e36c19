/*
 * Implements a menu row that shows a title and an optional icon and turns a left press and release
 * into one signal carrying the row itself. The setters write straight into the form's labels, and
 * the getters read the state back from there. The menu sizes itself from getMenuItemSizeHint(),
 * which measures the current title.
 */
#include "share/RecordingSelectionMenuItem.h"

#include "ui_RecordingSelectionMenuItem.h"

#include <QFontMetrics>
#include <QMouseEvent>

const QString RecordingSelectionMenuItem::RecordingMenuItemTitleKey = QStringLiteral("recordingMenuItemTitleKey");
const QString RecordingSelectionMenuItem::RecordingMenuItemTitleColorKey =
    QStringLiteral("recordingMenuItemTitleColorKey");
const QString RecordingSelectionMenuItem::RecordingMenuItemIconVisibilityKey =
    QStringLiteral("recordingMenuItemIconVisibilityKey");

namespace {
// Shared by setTitleColor() and isTitleGray(), which recognises gray by comparing the whole style
// text.
const QString kGrayTitle = QStringLiteral("color: rgba(255, 255, 255, 0.4);");
} // namespace

RecordingSelectionMenuItem::RecordingSelectionMenuItem(QWidget* parent, const QString& title, bool iconVisible)
    : QWidget(parent), m_ui(new Ui::RecordingSelectionMenuItem)
{
    m_ui->setupUi(this);
    setTitle(title);
    setIconVisible(iconVisible);
    setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    setStyleSheet(QStringLiteral("QLabel{font-size:12px;font-weight:400;color:rgba(255, 255, 255, 0.8);}"
                                 "#containerWidget{background-color:rgba(35, 36, 51, 0.96);}"
                                 "#containerWidget:hover{background-color:rgba(68, 181, 255, 0.8);}"));
}

RecordingSelectionMenuItem::~RecordingSelectionMenuItem()
{
    delete m_ui;
}

void RecordingSelectionMenuItem::setTitle(const QString& title)
{
    m_ui->label_title->setText(title);
    adjustSize();
}

void RecordingSelectionMenuItem::setTitleColor(TitleColor color)
{
    if (color == TitleColorWhite)
        m_ui->label_title->setStyleSheet(QStringLiteral("color: white;"));
    else if (color == TitleColorGray)
        m_ui->label_title->setStyleSheet(kGrayTitle);
}

void RecordingSelectionMenuItem::setIconVisible(bool visible)
{
    // An empty pixmap clears the picture but keeps the label. The property set below is what
    // isIconVisible() reads.
    m_ui->label_icon->setPixmap(visible ? QPixmap(QStringLiteral(":/icons/meeting_recording.png")) : QPixmap());
    m_ui->label_icon->setProperty("recordingIconShown", visible);
}

QString RecordingSelectionMenuItem::title() const
{
    return m_ui->label_title->text();
}

bool RecordingSelectionMenuItem::isIconVisible() const
{
    return m_ui->label_icon->property("recordingIconShown").toBool();
}

bool RecordingSelectionMenuItem::isTitleGray() const
{
    return m_ui->label_title->styleSheet() == kGrayTitle;
}

QRect RecordingSelectionMenuItem::_getLabelBoundingRect(QLabel* label) const
{
    return QFontMetrics(label->font()).boundingRect(label->text());
}

QSize RecordingSelectionMenuItem::getMenuItemSizeHint() const
{
    const QMargins margins = m_ui->horizontalLayout_2->contentsMargins();
    // Adds the icon label's width whether or not an icon is shown. For example, a 48 px title,
    // margins of 12 and 12, spacing 4 and a 16 px icon label give 92.
    const int width = _getLabelBoundingRect(m_ui->label_title).width() + margins.left()
                      + m_ui->horizontalLayout_2->spacing() + m_ui->label_icon->width() + margins.right();
    return QSize(width, height());
}

bool RecordingSelectionMenuItem::eventFilter(QObject*, QEvent*)
{
    // Returning false lets each event go on to its normal handling.
    return false;
}

void RecordingSelectionMenuItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void RecordingSelectionMenuItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    // Cleared before the signal, since a receiver may hide the menu; a later release then needs a
    // fresh press.
    m_pressed = false;
    emit sigMenuItemDidClicked(this);
}
