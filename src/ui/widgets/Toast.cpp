/*
 * Keeps one dialog and one timer for the whole process. show recolours and refills the dialog and
 * starts the timer; timerEvent closes the dialog when it runs out. A second show reuses both, so
 * the new text replaces the old and gets the full 2.5 s.
 */
#include "ui/widgets/Toast.h"

#include "ui/widgets/ToastDlg.h"

#include <QColor>
#include <QCoreApplication>
#include <QPalette>
#include <QTimerEvent>

namespace {
constexpr int kToastLifetimeMs = 2500;

QColor toastColour(Toast::Level level)
{
    switch (level) {
    case Toast::Info:
        return QColor(100, 100, 100, 200);
    case Toast::Notice:
        return QColor(0, 0, 255, 200);
    // Error and any unknown level come out red.
    default:
        return QColor(255, 0, 0, 200);
    }
}
} // namespace

Toast::Toast() : m_dialog(std::make_unique<ToastDlg>()) {}

Toast::~Toast()
{
    // Fault mended: the singleton ends after main, and deleting a widget once
    // the application object is gone crashes; the process is ending anyway.
    if (!QCoreApplication::instance())
        (void)m_dialog.release();
}

Toast& Toast::instance()
{
    static Toast toast;
    return toast;
}

ToastDlg* Toast::dialog() const
{
    return m_dialog.get();
}

void Toast::show(Level level, const QString& text)
{
    QPalette palette = m_dialog->palette();
    palette.setBrush(QPalette::All, QPalette::Window, toastColour(level));
    m_dialog->setPalette(palette);
    m_dialog->setText(text);
    // Changing the flags hides a visible window, so show has to follow.
    m_dialog->setWindowFlags(m_dialog->windowFlags() | Qt::WindowStaysOnTopHint);
    m_dialog->show();
    m_timer.start(kToastLifetimeMs, Qt::CoarseTimer, this);
}

void Toast::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    m_timer.stop();
    // Hides the dialog without deleting it, ready for the next show.
    m_dialog->accept();
}
