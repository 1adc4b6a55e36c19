#include "ui/framework/ZkToolTipLook.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void ZkToolTipLook::install()
{
    static ZkToolTipLook* look = nullptr;
    if (look || !qApp)
        return;
    look = new ZkToolTipLook(qApp);
    qApp->installEventFilter(look);
}

QString ZkToolTipLook::styleSheet()
{
    // Without a selector: the tip matches "QToolTip", not its class's name.
    return QStringLiteral("color: #393946; background-color: #FFFFFF; border: 1px solid #C9CBD3; padding: 2px;");
}

bool ZkToolTipLook::eventFilter(QObject* watched, QEvent* event)
{
    // Qt gives the tip the sheets of the widget it shows for (and a blank sheet
    // of its own) each time it places it, then shows it: both send one of these.
    const QEvent::Type type = event->type();
    if (type != QEvent::StyleChange && type != QEvent::Show)
        return false;
    if (!watched->isWidgetType() || !watched->inherits("QTipLabel"))
        return false;
    auto* tip = static_cast<QWidget*>(watched);
    const QString sheet = styleSheet();
    if (tip->styleSheet() != sheet) {
        // The tip was sized with the inherited look, a long one wrapped at a
        // width of Qt's choosing: it grows by what the border and padding add.
        const QSize before = tip->sizeHint();
        tip->setStyleSheet(sheet);
        tip->resize(tip->size() + (tip->sizeHint() - before));
    }
    return false;
}
