#include "login/LoginWindow.h"

#include "app/QtSingleApplication.h"
#include "app/UILog.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkEventBus.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kAwakeEventType = 1002;
}

LoginWindow::LoginWindow(CreatType type, QWidget* parent) : QWidget(parent), _type(type)
{
    setObjectName(QStringLiteral("LoginWindow"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(880, 560);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QCoreApplication::applicationName(), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    ZkEventBus::instance()->requestPending(this, {kAwakeEventType});
}

LoginWindow::~LoginWindow()
{
    ZkEventBus::instance()->unRegister(this);
}

bool LoginWindow::event(QEvent* event)
{
    if (event->type() == kAwakeEventType) {
        _onAwake(event);
        return true;
    }
    return QWidget::event(event);
}

void LoginWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
}

void LoginWindow::_onAwake(QEvent* event)
{
    auto* awake = static_cast<ZkAwakeEvent*>(event);
    UILogImpl("UI", 2, "%s awake type:%d", __FUNCTION__, static_cast<int>(awake->awakeType()));
    emit sigAwakeReceived(static_cast<int>(awake->awakeType()));
}
