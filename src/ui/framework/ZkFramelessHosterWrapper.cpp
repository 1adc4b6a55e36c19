/*
 * Forwards the window controls to one ZkFramelessHelper, made in the constructor and released in
 * the destructor. The wrapper keeps no copy of what it forwards, so its getters return what the
 * helper holds at that moment. The hooks for window state, dormancy, screens, DPI and title double
 * clicks do nothing here, and those with a result return false. The helper is not told its hoster
 * at this level; ZkFramelessWidget::setTitleBar does that.
 */
#include "ui/framework/ZkFramelessHosterWrapper.h"

#include "ui/framework/ZkFramelessHelper.h"

// The helper gets a null pointer instead of the parent, so its release is left to the destructor
// below. A derived widget has to pass the parent to QWidget itself.
ZkFramelessHosterWrapper::ZkFramelessHosterWrapper(QWidget* parent)
    : m_helper(new ZkFramelessHelper(nullptr))
{
    Q_UNUSED(parent)
}

ZkFramelessHosterWrapper::~ZkFramelessHosterWrapper()
{
    // deleteLater leaves the deletion to the event loop, so a helper method still on the call
    // stack when the window is destroyed returns into a live object.
    if (m_helper)
        m_helper->deleteLater();
}

void ZkFramelessHosterWrapper::setFramelessAttributes(ZkFL::FramelessAttributes attributes)
{
    m_helper->setFramelessAttributes(attributes);
}

void ZkFramelessHosterWrapper::setFramelessAttribute(ZkFL::FramelessAttribute attribute, bool on)
{
    // The helper takes the whole flag set at once, so one flag is changed on a copy and the set
    // written back. With 0x1 and 0x4 set, turning on 0x2 passes 0x7, and turning off 0x4 passes
    // 0x1.
    ZkFL::FramelessAttributes attributes = m_helper->framelessAttributes();
    attributes.setFlag(attribute, on);
    m_helper->setFramelessAttributes(attributes);
}

ZkFL::FramelessAttributes ZkFramelessHosterWrapper::framelessAttributes() const
{
    return m_helper->framelessAttributes();
}

bool ZkFramelessHosterWrapper::testFramelessAttribute(ZkFL::FramelessAttribute attribute) const
{
    // One shared bit is enough: a value that combines several bits tests true when just one of
    // them is set, unlike QFlags::testFlag, which wants them all.
    return (m_helper->framelessAttributes() & attribute) != 0;
}

void ZkFramelessHosterWrapper::setContentContainer(QWidget* container)
{
    m_helper->setContentContainer(container);
}

void ZkFramelessHosterWrapper::setBackgroundColor(const QColor& color)
{
    m_helper->setBackgroundColor(color);
}

void ZkFramelessHosterWrapper::setTitleBarColor(const QColor& color)
{
    m_helper->setTitleBarColor(color);
}

void ZkFramelessHosterWrapper::enableShadowEffect(bool on)
{
    m_helper->enableShadowEffect(on);
}

void ZkFramelessHosterWrapper::roundCorner(QWidget* w, ZkFL::RoundCornerDirects corners) const
{
    m_helper->roundCorner(w, corners);
}

int ZkFramelessHosterWrapper::shadowOffset() const
{
    return m_helper->shadowOffset();
}

void ZkFramelessHosterWrapper::addExcludeItem(QWidget* w)
{
    m_helper->addExcludeItem(w);
}

void ZkFramelessHosterWrapper::addExcludeItems(const QSet<QWidget*>& items)
{
    m_helper->addExcludeItems(items);
}

void ZkFramelessHosterWrapper::removeExcludeItem(QWidget* w)
{
    m_helper->removeExcludeItem(w);
}

void ZkFramelessHosterWrapper::addIncludeItem(QWidget* w)
{
    m_helper->addIncludeItem(w);
}

void ZkFramelessHosterWrapper::addIncludeItems(const QSet<QWidget*>& items)
{
    m_helper->addIncludeItems(items);
}

void ZkFramelessHosterWrapper::removeIncludeItem(QWidget* w)
{
    m_helper->removeIncludeItem(w);
}

void ZkFramelessHosterWrapper::moveToScreenCenter(QScreen* screen)
{
    m_helper->moveToScreenCenter(screen);
}

void ZkFramelessHosterWrapper::onWindowStateChanged(Qt::WindowStates state)
{
    Q_UNUSED(state)
}

bool ZkFramelessHosterWrapper::onDormancyStateChanged(bool dormant)
{
    Q_UNUSED(dormant)
    return false;
}

bool ZkFramelessHosterWrapper::isSystemDormancy() const
{
    return m_helper->isSystemDormancy();
}

QSize ZkFramelessHosterWrapper::dormancySize() const
{
    return m_helper->dormancySize();
}

QString ZkFramelessHosterWrapper::readStyleSheet(const QString& path) const
{
    // A static call: the result does not depend on this window's helper.
    return ZkFramelessHelper::readStyleSheet(path);
}

void ZkFramelessHosterWrapper::setFramelessStyleSheet(const QString& path)
{
    // The path is dropped here because the wrapper is no widget; ZkFramelessWidget overrides this
    // and applies the sheet.
    Q_UNUSED(path)
}

bool ZkFramelessHosterWrapper::event(QEvent* e)
{
    // False means not handled. ZkFramelessWidget replaces this with an override that asks the
    // helper first.
    Q_UNUSED(e)
    return false;
}

void ZkFramelessHosterWrapper::setMoveEnable(bool on)
{
    m_helper->setMoveEnable(on);
}

void ZkFramelessHosterWrapper::setResizeEnable(bool on)
{
    m_helper->setResizeEnable(on);
}

void ZkFramelessHosterWrapper::setDblClickToMax(bool on)
{
    m_helper->setDblClickToMax(on);
}

void ZkFramelessHosterWrapper::onLogicalDotsPerInchChanged() {}

void ZkFramelessHosterWrapper::onScreenChanged(const QScreen* screen)
{
    Q_UNUSED(screen)
}

void ZkFramelessHosterWrapper::onTitleDoubleClicked(bool leftButton)
{
    Q_UNUSED(leftButton)
}

void ZkFramelessHosterWrapper::onScreenAdded(const QScreen* screen)
{
    Q_UNUSED(screen)
}

void ZkFramelessHosterWrapper::onScreenRemoved(const QScreen* screen)
{
    Q_UNUSED(screen)
}

bool ZkFramelessHosterWrapper::onScreenDisplayChanged(bool changed, QRect& rect)
{
    // rect is an in-out parameter, and the default leaves it as the caller passed it.
    Q_UNUSED(changed)
    Q_UNUSED(rect)
    return false;
}
