/*
 * Turns button clicks into minimise, maximise and close requests, leaving the window to act on
 * them. An event filter on the parent then reports the state actually reached, and the maximise
 * button's icon follows that report, not the click. So the icon is also right when the window is
 * maximised by other means.
 */
#include "ui/framework/BaseTitleBar.h"

#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkFrameworkResources.h"
#include "ui_BaseTitleBar.h"

#include <QEvent>

BaseTitleBar::BaseTitleBar(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::BaseTitleBar)
{
    ZkFrameworkResources::ensureLoaded();
    m_ui->setupUi(this);
    initForm();
}

BaseTitleBar::~BaseTitleBar()
{
    delete m_ui;
}

void BaseTitleBar::initForm()
{
    setTitle(QString());
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_base_title.qss")));
    connect(m_ui->bt_close, &QAbstractButton::clicked, this, &BaseTitleBar::triggerCloseAction);
    connect(m_ui->bt_minimize, &QAbstractButton::clicked, this, &BaseTitleBar::triggerMinAction);
    connect(m_ui->bt_maximize, &QAbstractButton::clicked, this, &BaseTitleBar::triggerMaxAction);
    connect(this, &BaseTitleBar::maximizedChanged, this, &BaseTitleBar::updateMaximizeButton);
    // Needs a non-null parent. Window state events go to the top-level window, so the parent has
    // to be that window for the state to be followed.
    parentWidget()->installEventFilter(this);
}

void BaseTitleBar::setTitle(const QString& title) const
{
    m_ui->lb_title->setText(title);
}

QString BaseTitleBar::title() const
{
    return m_ui->lb_title->text();
}

QFont BaseTitleBar::titleFont() const
{
    // Applies the style sheet first; otherwise the font could still be the one from before
    // styling.
    m_ui->lb_title->ensurePolished();
    return m_ui->lb_title->font();
}

int BaseTitleBar::titleWidth() const
{
    // A label 300 wide with a spacer hint of 40 gives 260. The label's width is settled only once
    // the layout has run.
    return m_ui->lb_title->geometry().width() - m_ui->horizontalSpacer->sizeHint().width();
}

void BaseTitleBar::setActionVisible(Action action, bool visible) const
{
    switch (action) {
    case Minimized:
        m_ui->bt_minimize->setVisible(visible);
        break;
    case Maximized:
        m_ui->bt_maximize->setVisible(visible);
        break;
    case Close:
        m_ui->bt_close->setVisible(visible);
        break;
    case Title:
        m_ui->lb_title->setVisible(visible);
        break;
    }
}

void BaseTitleBar::setActionIcon(Action action, QString& path) const
{
    switch (action) {
    case Minimized:
        m_ui->bt_minimize->setIcon(path);
        break;
    case Maximized:
        // Stays until the maximised state next changes, when updateMaximizeButton sets its own
        // picture.
        m_ui->bt_maximize->setIcon(path);
        break;
    case Close:
        m_ui->bt_close->setIcon(path);
        break;
    case Title:
        break;
    }
}

QSet<QWidget*> BaseTitleBar::excludeItems() const
{
    return {m_ui->bt_close, m_ui->bt_minimize, m_ui->bt_maximize};
}

void BaseTitleBar::triggerCloseAction()
{
    emit closeAction();
}

void BaseTitleBar::triggerMinAction()
{
    emit minimizeAction();
}

void BaseTitleBar::triggerMaxAction()
{
    // Sends the state as it is before the request is met: true asks the receiver to restore.
    emit maximizeAction(window()->windowState().testFlag(Qt::WindowMaximized));
}

void BaseTitleBar::updateMaximizeButton(bool maximized) const
{
    m_ui->bt_maximize->setIcon(maximized ? QStringLiteral(":/res/meeting/ic_meeting_over.png")
                                         : QStringLiteral(":/res/meeting/meeting_max.png"));
}

bool BaseTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = window()->windowState();
        const bool maximized = state.testFlag(Qt::WindowMaximized);
        // The event also comes for other state changes, such as minimising, so the signal goes out
        // only when this flag differs from the last one seen.
        if (maximized != m_maximized) {
            m_maximized = maximized;
            emit maximizedChanged(maximized);
        }
        // Tracked apart from the maximised flag, as a window can carry both: minimising a
        // maximised one need not change the maximise icon.
        const bool minimized = state.testFlag(Qt::WindowMinimized);
        if (minimized != m_minimized) {
            m_minimized = minimized;
            emit minimizedChanged(minimized);
        }
    }
    // The event is passed on, so the parent still handles its own state change.
    return QWidget::eventFilter(watched, event);
}
