#include "ui/framework/FramelessDialog.h"

#include "ui/framework/BaseFramelessWidget.h"
#include "ui/framework/IZkUiCompat.h"
#include "ui/framework/XUtils.h"
#include "ui/framework/ZkFramelessHelper.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>

namespace {

// Centres a dialog window the engine does not host on the available area of
// the screen under it, else of the primary screen, as the engine would.
void centreUnhosted(QWidget* dialog)
{
    // A panel drawn inside its parent window has no place of its own on a screen.
    if (!dialog->isWindow())
        return;
    QScreen* screen = IZkUiCompat::screenAt(dialog->pos());
    if (!screen)
        screen = IZkUiCompat::primaryScreen();
    if (!screen)
        return;
    const QRect area = IZkUiCompat::availableGeometry(screen);
    // The geometry, as the engine sets it.
    dialog->setGeometry(QRect(QPoint(area.x() + (area.width() - dialog->width()) / 2,
                                     area.y() + (area.height() - dialog->height()) / 2),
                              dialog->size()));
}

} // namespace

FramelessDialog::FramelessDialog(QWidget* parent, bool pressEnable, bool backgroundEnable)
    : ZkFramelessDialog(parent)
    , m_pressEnable(pressEnable)
    , m_backgroundEnable(backgroundEnable)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    const QString icon = BaseFramelessWidget::editionWindowIcon();
    if (!icon.isEmpty())
        setWindowIcon(QIcon(icon));
}

void FramelessDialog::center(QWidget* w)
{
    m_centerOnWidget = w;
    if (w) {
        const QRect g = w->geometry();
        move(int(g.x() + (g.width() - width()) / 2.0), int(g.y() + (g.height() - height()) / 2.0));
        return;
    }
    if (QWidget* parent = parentWidget())
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

QWidget* FramelessDialog::topLevelParentWidget() const
{
    if (QWidget* parent = parentWidget())
        return parent;
    return m_containerWidget;
}

void FramelessDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_pressEnable || event->button() != Qt::LeftButton)
        return;
    const QPoint local = event->localPos().toPoint();
    m_pressX = local.x();
    m_pressY = local.y();
    m_pressed = true;
}

void FramelessDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressEnable || !m_pressed)
        return;
    move(event->screenPos().toPoint() - QPoint(m_pressX, m_pressY));
    event->accept();
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_pressed = false;
}

void FramelessDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (centerOnResize)
        center(m_centerOnWidget);
}

void FramelessDialog::setVisible(bool visible)
{
    // Placed before Qt creates and maps the window: a window created where it
    // belongs needs no configure. Moving an existing, unmapped X window makes
    // the server send a real ConfigureNotify, for which Qt asks the server where
    // the window is; when the window manager has by then taken the window into
    // its frame but not yet moved the frame, the answer is the frame's first
    // place (the screen's corner), the manager sends no correction, and Qt keeps
    // a position the window is not at. The next resize or move then puts the
    // window there for real.
    if (visible && !isVisible() && m_moveToCenterWhenVisible && isWindow()) {
        // The size the window will show with: Qt fits an unresized window to
        // its contents only after creating it.
        ensurePolished();
        if (QLayout* layout = this->layout())
            layout->activate();
        if (!testAttribute(Qt::WA_Resized)) {
            adjustSize();
            setAttribute(Qt::WA_Resized, false);
        }
        _moveToScreenCenter();
    }
    ZkFramelessDialog::setVisible(visible);
    // Fault mended: Qt writes WM_TRANSIENT_FOR only for windows of a dialog
    // type, and many dialogs add type bits (the message dialog's SubWindow).
    // Without it one click on the window a modal dialog blocks raises that
    // window over the dialog, and the window looks frozen until the user finds
    // the dialog with Alt+Tab. A modal dialog is transient for the window it
    // blocks (for the application without a parent): the window manager keeps
    // it above. Qt clears the property on every show, hence after it.
    if (visible && isWindow() && windowModality() != Qt::NonModal)
        XUtils::setTransientFor(this, parentWidget());
}

void FramelessDialog::_moveToScreenCenter()
{
    // The engine learns its window only in setTitleBar, which many dialogs
    // never call; centring through it alone would leave them where Qt put
    // them (the screen's top-left corner).
    if (framelessHelper()->hoster())
        moveToScreenCenter(nullptr);
    else
        centreUnhosted(this);
}

void FramelessDialog::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    // Already in place since setVisible unless the size changed on the way.
    if (m_moveToCenterWhenVisible)
        _moveToScreenCenter();
    if (!m_backgroundEnable)
        return;
    QWidget* host = topLevelParentWidget();
    if (!host)
        return;
    m_overlay = new QWidget(host);
    m_overlay->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.3); border-radius:4px"));
    m_overlay->setGeometry(host->contentsRect());
    m_overlay->show();
    m_overlay->stackUnder(this);
}

void FramelessDialog::hideEvent(QHideEvent* event)
{
    Q_UNUSED(event)
    _removeOverlay();
}

void FramelessDialog::closeEvent(QCloseEvent* event)
{
    Q_UNUSED(event)
    _removeOverlay();
}

void FramelessDialog::_removeOverlay()
{
    if (!m_overlay)
        return;
    m_overlay->close();
    m_overlay->deleteLater();
    m_overlay = nullptr;
}
