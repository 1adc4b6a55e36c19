#include "shell/ZkWriteFailureNotice.h"

#include "app/ZkWriteFailure.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {
// The window the user has in front: the active one, else a shown main window.
QWidget* windowInFront()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}
} // namespace

ZkWriteFailureNotice::ZkWriteFailureNotice(QObject* parent) : QObject(parent)
{
    ZkWriteFailure* failures = ZkWriteFailure::instance();
    // Queued: a failure is reported from inside the write that failed.
    connect(failures, &ZkWriteFailure::sigWriteFailed, this, &ZkWriteFailureNotice::_show, Qt::QueuedConnection);
    // Reported while the client started: shown once the event loop runs and a window is up.
    for (const QString& notice : failures->takeUntold())
        QMetaObject::invokeMethod(this, [this, notice] { _show(notice); }, Qt::QueuedConnection);
}

void ZkWriteFailureNotice::_show(const QString& notice)
{
    auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    dialog->setObjectName(QStringLiteral("writeFailureNotice"));
    dialog->setWindowTitle(QGuiApplication::applicationDisplayName());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setSubTitle(tr("未能保存"));
    dialog->setMessage(notice);
    dialog->addButton(tr("确定"), ZkDialogButton::Blue);
    connect(dialog, &ZkDialog::clickedButton, dialog, &QWidget::close);
    // Above the window it is about, whichever window takes over later.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    m_last = dialog;
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        if (m_last == dialog)
            m_last = nullptr;
    });
    QWidget* over = windowInFront();
    dialog->showCenter(over, false);
    // Centred again once its style has given it its size.
    QPointer<QWidget> window(over);
    QTimer::singleShot(0, dialog, [dialog, window] {
        if (window)
            dialog->center(window);
        else
            ZkFramelessHelper::moveToFrameLessCenter(dialog, nullptr);
    });
}
