/*
 * Shows one shareable source as a picture with a caption and turns mouse input into the
 * selectedSource signal. setSource picks caption and picture by source type: a screen may be
 * grabbed, an application window gets a shortened title, and the fixed items use their icon. A
 * single click is held back by a timer so that a double click can replace it. The hover look
 * applies only while m_state is not 1, and compare lets the owner redraw the cell against the
 * current selection.
 */
#include "share/ZkShareSelectionCell.h"

#include "share/ScreenGrabber.h"
#include "ui_ZkShareSelectionCell.h"

#include "app/UILog.h"
#include "app/ZkSystemInfo.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {
const QString kPad = QString(35, QLatin1Char(' '));
const QString kNormalLook = QStringLiteral("border:3px solid #ffffff;") + kPad + QStringLiteral("border-radius:2px;") + kPad
                            + QStringLiteral("background-color: rgb(255, 255, 255);");
const QString kHoverLook = QStringLiteral("border:3px solid #b3e2ff;") + kPad + QStringLiteral("border-radius:2px;") + kPad
                           + QStringLiteral("background-color: rgb(179, 225, 255);");
const QString kSelectedLook = QStringLiteral("border:3px solid #3cb4ff;") + kPad + QStringLiteral("border-radius:2px;")
                              + kPad + QStringLiteral("background-color: rgb(179, 225, 255);");
// Qt's event for a widget that moved to another screen.
constexpr int kScreenChangeInternalEvent = 216;
// A press waits this long before it counts as a single click. A double click whose second press
// comes later than this, but within the system's double-click time, is reported as a single click
// first and then as a double one.
constexpr int kClickDelayMs = 200;
} // namespace

ZkShareSelectionCell::ZkShareSelectionCell(QWidget* parent) : QWidget(parent), m_ui(new Ui::ZkShareSelectionCell)
{
    m_ui->setupUi(this);
    _normal();
    _translation();
    m_clickTimer = new QTimer(this);
    connect(m_clickTimer, &QTimer::timeout, this, &ZkShareSelectionCell::_onClickTimeout, Qt::DirectConnection);
    installEventFilter(this);
}

ZkShareSelectionCell::~ZkShareSelectionCell()
{
    _unregisterThumbnail();
    delete m_ui;
}

// QT_TRANSLATE_NOOP only marks the strings for lupdate. setSource does the translating in this
// same context, so a fixed item's name has to match its entry there exactly.
void ZkShareSelectionCell::_translation()
{
    // The fixed items' captions, translated where they are shown.
    static const char* const captions[] = {
        QT_TRANSLATE_NOOP("ZkShareSelectionCell", "白板"),
        QT_TRANSLATE_NOOP("ZkShareSelectionCell", "音视频文件"),
        QT_TRANSLATE_NOOP("ZkShareSelectionCell", "屏幕的部分区域"),
        QT_TRANSLATE_NOOP("ZkShareSelectionCell", "其他视频源"),
    };
    Q_UNUSED(captions)
}

void ZkShareSelectionCell::setSource(ShareSource source)
{
    if (m_source.type != ShareSource::None) {
        // The same window or fixed item again keeps what it shows; a screen is grabbed anew.
        if (source.value == m_source.value && source.type != ShareSource::Monitor) {
            refresh();
            return;
        }
        // A window cell sets no pixmap, so only the other types leave a picture to clear. Without
        // this, a window that follows a screen would show the screen's grab.
        if (m_source.type == ShareSource::AppWindow)
            _unregisterThumbnail();
        else
            m_ui->imageLabel->setPixmap(QPixmap());
    }
    // Stored before the switch, because _showScreen() reads the name, value and icon from
    // m_source.
    m_source = source;
    switch (m_source.type) {
    case ShareSource::None:
        m_ui->label->setText(QStringLiteral("   "));
        m_ui->label->repaint();
        break;
    case ShareSource::Monitor:
        m_ui->label->setText(m_source.title.isEmpty() ? m_source.name : m_source.title);
        _showScreen();
        break;
    case ShareSource::AppWindow: {
        // Keeps the text before the first " - ": a window named "Report - Editor" is captioned
        // "Report".
        const QString first = m_source.name.split(QStringLiteral(" - ")).value(0);
        // The caption label's width, read from the form: the item may not be
        // laid out yet, and the label then still has its default width.
        const QMargins margins = m_ui->horizontalLayout_2->contentsMargins();
        const int width = m_ui->titleWidget->minimumWidth() - margins.left() - margins.right();
        m_ui->label->setText(QFontMetrics(m_ui->label->font()).elidedText(first, Qt::ElideRight, width));
        m_ui->label->repaint();
        updateThumbnail();
        break;
    }
    default:
        // The name is itself the translation key; if no translation is found, translate() returns
        // it unchanged.
        m_ui->label->setText(QCoreApplication::translate("ZkShareSelectionCell", m_source.name.toUtf8().constData()));
        m_ui->imageLabel->setPixmap(QPixmap(m_source.icon));
        break;
    }
}

void ZkShareSelectionCell::_showScreen()
{
    QScreen* screen = nullptr;
    for (QScreen* candidate : QGuiApplication::screens()) {
        if (candidate->name() == m_source.name) {
            screen = candidate;
            break;
        }
    }
    // No screen has that name, for example after it was unplugged: the picture stays as
    // setSource() left it.
    if (!screen)
        return;
    if (ZkSystemInfo::isWayland()) {
        if (m_source.value != 0) {
            bool ok = false;
            m_ui->imageLabel->setPixmap(ScreenGrabber::grabEntireWindow(ok, screen, m_source.value));
        }
        return;
    }
    // geometry() is in device-independent pixels, so the ratio turns it into real ones: 1280x720
    // at 1.5 gives 1920x1080 and is still grabbed, while 1920x1080 at 2 gives 3840x2160 and shows
    // the icon.
    const qreal ratio = screen->devicePixelRatio();
    const int width = int(screen->geometry().width() * ratio);
    const int height = int(screen->geometry().height() * ratio);
    UILogImpl("UI", 2, "ZkShareSelectionCell::setSource screen %s %dx%d ratio %.2f", qUtf8Printable(screen->name()),
              width, height, ratio);
    // Larger screens cost too much to grab for a thumbnail.
    if (width <= 1920 && height <= 1080) {
        // Fault mended: the screen's grab counts from the screen's own corner;
        // its place on the desktop (x 1920 for a second monitor) grabbed past
        // its edge, and that screen's picture came out black.
        const QSize area = screen->geometry().size();
        m_ui->imageLabel->setPixmap(screen->grabWindow(0, 0, 0, area.width(), area.height()));
    } else {
        m_ui->imageLabel->setPixmap(QPixmap(m_source.icon));
    }
}

// Two windows can share a title, so windows must also match by handle. The redraw is part of the
// call: a mismatch takes the selected look and state away again.
bool ZkShareSelectionCell::compare(ShareSource other)
{
    bool same = other.type == m_source.type && other.name == m_source.name;
    if (same && other.type == ShareSource::AppWindow)
        same = other.handle == m_source.handle;
    if (same)
        _selected();
    else
        _normal();
    return same;
}

void ZkShareSelectionCell::setTopLevelRenderWidget(QWidget* widget)
{
    m_topLevelRenderWidget = widget;
    _updateImageRect();
}

void ZkShareSelectionCell::_updateImageRect()
{
    if (!m_topLevelRenderWidget)
        return;
    // mapTo() needs the widget to be an ancestor of imageLabel. The result is a snapshot, and a
    // later layout change alone does not update it.
    m_imageRect = QRect(m_ui->imageLabel->mapTo(m_topLevelRenderWidget, QPoint(0, 0)), m_ui->imageLabel->size());
}

void ZkShareSelectionCell::setConnection(QMetaObject::Connection connection)
{
    disconnect(m_connection);
    m_connection = connection;
}

void ZkShareSelectionCell::refresh()
{
}

void ZkShareSelectionCell::updateThumbnail()
{
    refresh();
}

void ZkShareSelectionCell::_unregisterThumbnail()
{
}

void ZkShareSelectionCell::_normal()
{
    m_state = 0;
    m_ui->itemWidget->setStyleSheet(kNormalLook);
}

void ZkShareSelectionCell::_highlight()
{
    // m_state stays untouched, so a hovered cell still counts as not selected and leaveEvent() can
    // restore the normal look.
    m_ui->itemWidget->setStyleSheet(kHoverLook);
}

void ZkShareSelectionCell::_selected()
{
    m_state = 1;
    m_ui->itemWidget->setStyleSheet(kSelectedLook);
}

void ZkShareSelectionCell::_onClickTimeout()
{
    _selected();
    emit selectedSource(m_source, false);
    // The timer is not single-shot: without this stop it would report the click again every 200
    // ms.
    m_clickTimer->stop();
}

void ZkShareSelectionCell::mousePressEvent(QMouseEvent*)
{
    m_clickTimer->start(kClickDelayMs);
}

void ZkShareSelectionCell::mouseDoubleClickEvent(QMouseEvent*)
{
    // The first press of the double click started the timer; stopping it keeps a pending single
    // click from being reported as well.
    m_clickTimer->stop();
    _selected();
    emit selectedSource(m_source, true);
}

void ZkShareSelectionCell::enterEvent(QEvent*)
{
    if (m_state != 1)
        _highlight();
}

void ZkShareSelectionCell::leaveEvent(QEvent*)
{
    if (m_state != 1)
        _normal();
}

void ZkShareSelectionCell::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The baseline against which eventFilter() detects a changed pixel ratio.
    m_devicePixelRatio = devicePixelRatioF();
    if (m_topLevelRenderWidget)
        updateThumbnail();
}

void ZkShareSelectionCell::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_source.type == ShareSource::AppWindow)
        _unregisterThumbnail();
}

bool ZkShareSelectionCell::eventFilter(QObject* watched, QEvent* event)
{
    // The constructor installs the cell as its own filter. A move between screens of equal ratio
    // needs nothing; a change from 1 to 2, say, recomputes the image rectangle. The event is
    // passed on either way.
    if (watched == this && int(event->type()) == kScreenChangeInternalEvent && m_topLevelRenderWidget
        && !qFuzzyCompare(devicePixelRatioF(), m_devicePixelRatio)) {
        m_devicePixelRatio = devicePixelRatioF();
        _updateImageRect();
        refresh();
    }
    return QObject::eventFilter(watched, event);
}
