/*
 * Gives a window its edition icon and connects its title bar to the window's own actions. A
 * BaseTitleBar only emits requests; the slots here carry them out, and the resulting window state
 * finds its way back to the bar through its event filter. Around system sleep the sizes are logged
 * before and after the base class does its work.
 */
#include "ui/framework/BaseFramelessWidget.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "ui/framework/BaseTitleBar.h"
#include "ui/framework/ZkFrameworkResources.h"

#include <QAbstractButton>
#include <QIcon>

BaseFramelessWidget::BaseFramelessWidget(QWidget* parent)
    : ZkFramelessWidget(parent)
{
    ZkFrameworkResources::ensureLoaded();
    const QString icon = editionWindowIcon();
    if (!icon.isEmpty())
        setWindowIcon(QIcon(icon));
}

QString BaseFramelessWidget::editionWindowIcon()
{
    const ConfigurationManager* config = ConfigurationManager::getInstance();
    // Tested first, so this logo wins when the edition is also customized.
    if (config->getLoginWindowConfig()->schemeOnlyMode)
        return QStringLiteral(":/res/Common/ambrel_logo.png");
    if (config->isMivoCustomized())
        return QStringLiteral(":/res/Common/mivo_logo.png");
    return QString();
}

void BaseFramelessWidget::setTitleBar(QWidget* titleBar, bool excludeButtons)
{
    ZkFramelessWidget::setTitleBar(titleBar);
    // The cast gives null for a null or different title bar, which then falls through to the
    // generic search. For a BaseTitleBar, excludeButtons has no effect.
    if (auto* baseTitleBar = qobject_cast<BaseTitleBar*>(titleBar)) {
        addExcludeItems(baseTitleBar->excludeItems());
        connect(baseTitleBar, &BaseTitleBar::minimizeAction, this, &BaseFramelessWidget::showMinimized);
        connect(baseTitleBar, &BaseTitleBar::maximizeAction, this, &BaseFramelessWidget::onMaximized);
        connect(baseTitleBar, &BaseTitleBar::closeAction, this, &BaseFramelessWidget::onCloseAction);
        return;
    }
    if (excludeButtons && titleBar) {
        // Searches nested children too, but finds only buttons that exist now; one added later has
        // to be excluded separately.
        const QList<QAbstractButton*> buttons = titleBar->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons)
            addExcludeItem(button);
    }
}

void BaseFramelessWidget::onMaximized(bool maximized)
{
    // The argument is the state before the click, so true means restore.
    if (maximized)
        showNormal();
    else
        showMaximized();
}

void BaseFramelessWidget::onCloseAction()
{
    close();
}

bool BaseFramelessWidget::onDormancyStateChanged(bool dormant)
{
    // Held in a variable because the log calls use its raw pointer.
    const QByteArray name = objectName().toUtf8();
    if (dormant) {
        UILogImpl("UI", 2, "%s listen the System is going to dormancy, w: %d, h: %d ", name.constData(), width(),
                  height());
        return ZkFramelessHosterWrapper::onDormancyStateChanged(true);
    }
    // Both sizes are read before the base class handles the wake-up, so the log shows what it
    // started from.
    const QRect normal = normalGeometry();
    const QSize sleepSize = dormancySize();
    UILogImpl("UI", 2, "%s listen the System is awake dormancy, normal(w: %d, h: %d), dormancy (w:%d, h:%d) ",
              name.constData(), normal.width(), normal.height(), sleepSize.width(), sleepSize.height());
    const bool handled = ZkFramelessHosterWrapper::onDormancyStateChanged(false);
    UILogImpl("UI", 2, "%s listen the System is awake dormancy, cur(w: %d, h: %d)", name.constData(), width(),
              height());
    return handled;
}
