/*
 * Builds a drop-down menu whose rows depend on edition flags, and turns a click on a row into one
 * of the object's signals. The constructor takes the row order from editionRows, wraps a label for
 * each row in a widget action, and connects that action to a private slot that emits the matching
 * signal. An event filter on the menu moves it under the anchor whenever it is shown. The
 * quick-feedback row comes and goes later, placed relative to the about action that the
 * constructor keeps.
 */
#include "login/LoginMenu.h"

#include "app/ConfigurationManager.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

namespace {
const char kRowStyle[] = "QLabel{color:rgba(57,57,70,0.6);font-size:12px;font-weight:400;border:none;"
                         "padding-top:8px;padding-bottom:8px;padding-left:16px;padding-right:16px;"
                         "height:32px;}"
                         "QLabel::hover{background:rgba(242,244,248,1);}";
// %1 is the corner radius and %2 the margin, both in pixels; the constructor fills them in that
// order.
const char kMenuStyle[] = "QMenu{background:rgba(255,255,255,1);border-radius:%1px;padding-top:4px;"
                          "padding-bottom:4px;margin:%2px;}"
                          "QMenu::item{height:32px;}";
// The drawn shadow needs a transparent margin around the white menu.
constexpr int kShadowRadius = 3;
constexpr int kShadowMargin = 5;
// The menu overlaps its anchor by this much.
constexpr int kAnchorOverlap = 2;
} // namespace

LoginMenu::LoginMenu(QWidget* parent, QWidget* anchor)
    : LoginMenu(parent, anchor, ZkHDPIScaling::isCompositionEnabled())
{
}

LoginMenu::LoginMenu(QWidget* parent, QWidget* anchor, bool composited)
    : QObject(parent)
    , menu(new QMenu(parent))
    , anchorWidget(anchor)
{
    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    const QVector<Row> rows =
        editionRows(ConfigurationManager::isYolmLogin(), profile->isVelkiCustomized(), profile->isMivoCustomized());
    for (Row row : rows) {
        switch (row) {
        case SetServerRow:
            menu->addAction(_createActionWidget(tr("设置服务器"), &LoginMenu::onSetServerActionTriggered));
            break;
        case SetProxyRow:
            menu->addAction(_createActionWidget(tr("设置代理"), &LoginMenu::onSetProxyActionTriggered));
            break;
        case AboutRow:
            aboutAction = _createActionWidget(tr("关于"), &LoginMenu::onAboutActionTriggered);
            menu->addAction(aboutAction);
            break;
        }
    }

    // The filter is what places the menu under its anchor; see eventFilter.
    menu->installEventFilter(this);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);

    // Without compositing the transparent margin and round corners cannot blend with the desktop,
    // so both stay 0 and the menu is a plain opaque rectangle.
    int radius = 0;
    int margin = 0;
    if (composited) {
        menu->setAttribute(Qt::WA_TranslucentBackground);
        auto* shadow = new QGraphicsDropShadowEffect(menu);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 61));
        shadow->setBlurRadius(8);
        menu->setGraphicsEffect(shadow);
        radius = kShadowRadius;
        margin = kShadowMargin;
    }
    menu->setStyleSheet(QString::fromLatin1(kMenuStyle).arg(radius).arg(margin));
}

// The about row is in both orders, last for yolmLogin and first otherwise. velki drops the server
// row in either case, while mivo counts only outside yolmLogin. So (false, false, true) gives
// about, server, and (true, false, true) gives server, proxy, about.
QVector<LoginMenu::Row> LoginMenu::editionRows(bool yolmLogin, bool velki, bool mivo)
{
    QVector<Row> rows;
    if (yolmLogin) {
        if (!velki)
            rows << SetServerRow;
        rows << SetProxyRow << AboutRow;
        return rows;
    }
    rows << AboutRow;
    if (!velki)
        rows << SetServerRow;
    if (!mivo)
        rows << SetProxyRow;
    return rows;
}

void LoginMenu::qmbVisitorInsertActions()
{
    feedbackAction = _createActionWidget(tr("快速反馈"), &LoginMenu::onFeedbackActionTriggered);
    // Inserting before aboutAction relies on the constructor having created it, which holds
    // because editionRows includes AboutRow for any flags.
    menu->insertAction(aboutAction, feedbackAction);
}

void LoginMenu::qmbVisitorRemoveActions()
{
    // removeAction takes the row out of the menu but does not delete the action, which stays a
    // child of the menu. Before the first insertion the pointer is null and nothing happens.
    if (feedbackAction)
        menu->removeAction(feedbackAction);
}

bool LoginMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Placement waits for the Show event, so it follows the anchor's current position. With an
    // anchor at (100, 50) sized 40 by 30 and a menu 120 wide, x is 100 + 20 - 60 = 60 and y is 50
    // + 30 - 2 = 78. The event is then passed on, so the menu still handles it.
    if (watched == menu && event->type() == QEvent::Show && anchorWidget) {
        const QPoint anchorPos = anchorWidget->mapToGlobal(QPoint(0, 0));
        const int x = static_cast<int>(anchorPos.x() + anchorWidget->width() * 0.5 - menu->width() * 0.5);
        const int y = anchorPos.y() + anchorWidget->height() - kAnchorOverlap;
        menu->move(x, y);
    }
    return QObject::eventFilter(watched, event);
}

void LoginMenu::onSetServerActionTriggered(bool checked)
{
    emit sigSetServerActionTriggered(checked);
}

void LoginMenu::onSetProxyActionTriggered(bool checked)
{
    emit sigSetProxyActionTriggered(checked);
}

void LoginMenu::onAboutActionTriggered(bool checked)
{
    emit sigAboutActionTriggered(checked);
}

void LoginMenu::onFeedbackActionTriggered(bool checked)
{
    emit sigFeedbackTriggered(checked);
}

QLabel* LoginMenu::_createLabel(const QString& text) const
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QString::fromLatin1(kRowStyle));
    return label;
}

QWidgetAction* LoginMenu::_createActionWidget(const QString& text, void (LoginMenu::*handler)(bool)) const
{
    // The menu owns the action, and the action takes ownership of the label given to
    // setDefaultWidget, so deleting the menu frees both.
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(_createLabel(text));
    connect(action, &QAction::triggered, this, handler);
    return action;
}
