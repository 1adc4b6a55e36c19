#include "ui/framework/ZkFeatureLibrary.h"

#include "app/UILog.h"
#include "ui/framework/ZkBuildIdentity.h"
#include "ui/framework/ZkUpdatedClientNotice.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QScopedPointer>

#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

QString ZkFeatureLibrary::folder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ZkFeatureLibrary::folder), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

namespace {
std::function<void()> s_restart;
std::function<void()> s_leave;
// The notice on screen, while one is: a second refusal (a feature asked for
// inside the first notice's event loop) waits for its answer instead of
// stacking a notice of its own.
QPointer<ZkUpdatedClientNotice> s_notice;
bool s_restartChosen = false;

// Tells the user to restart and ends the process: whatever of the other build
// would run next is never reached.
[[noreturn]] void _refuse()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (s_notice) {
            QEventLoop untilAnswered;
            QObject::connect(s_notice, &QDialog::finished, &untilAnswered, &QEventLoop::quit);
            untilAnswered.exec();
        } else {
            ZkUpdatedClientNotice notice;
            s_notice = &notice;
            QObject::connect(&notice, &QDialog::finished, &notice,
                             [&notice] { s_restartChosen = notice.restartChosen(); });
            notice.exec();
        }
        // The call is left before anything else: the process ends without
        // unwinding, and a restart must not find itself still in the meeting.
        if (s_leave)
            s_leave();
        if (s_restartChosen && s_restart) {
            UILogImpl("UI", 2, "%s restarting the client", "ZkFeatureLibrary");
            s_restart();
        }
    } else if (s_leave) {
        s_leave();
    }
    std::fflush(nullptr);
    // Not exit(): the windows and threads of this build stay as they are
    // until the process is gone, and nothing unwinds into code that waits
    // for the refused library.
    ::_exit(0);
}

} // namespace

// Fault mended: an upgrade installed while the client runs replaces its
// libraries on the disk; a feature library loaded after that is of another
// build, and calling into it crashes the process. The user is told to start
// again (the restart notice) and the process ends before it is called.
void ZkFeatureLibrary::refuse(const char* fileName, const QString& foreign)
{
    UILogImpl("UI", 2, "%s %s refused: %s, not of this client's build (%s); restart needed",
              "ZkFeatureLibrary", fileName, qUtf8Printable(foreign), ZkBuildIdentity::own().constData());
    std::fprintf(stderr, "The client changed version while it ran (%s). Start it again.\n",
                 qUtf8Printable(foreign));
    _refuse();
}

namespace {
QLibrary* _loaded(const char* fileName)
{
    const QString folder = ZkFeatureLibrary::folder();
    const QString foreign = ZkBuildIdentity::foreignLibrary(folder, QLatin1String(fileName));
    if (!foreign.isEmpty())
        ZkFeatureLibrary::refuse(fileName, foreign);
    // By its full path: a bare name would be searched for on the system's
    // library path, which may hold another installation's copy.
    auto* library = new QLibrary(folder + QLatin1Char('/') + QLatin1String(fileName));
    if (!library->load()) {
        // Removed or replaced between the check and the load: the
        // installation changed under the client all the same.
        const QString why = library->errorString();
        UILogImpl("UI", 2, "%s %s cannot be loaded: %s", "ZkFeatureLibrary", fileName, qUtf8Printable(why));
        ZkFeatureLibrary::refuse(fileName, QStringLiteral("%1 (%2)").arg(QLatin1String(fileName), why));
    }
    UILogImpl("UI", 2, "%s %s loaded", "ZkFeatureLibrary", fileName);
    return library;
}
} // namespace

bool ZkFeatureLibrary::raiseRefusal()
{
    if (!s_notice)
        return false;
    s_notice->raise();
    s_notice->activateWindow();
    return true;
}

void ZkFeatureLibrary::setLeaveAction(std::function<void()> leave)
{
    s_leave = std::move(leave);
}

void ZkFeatureLibrary::setRestartAction(std::function<void()> restart)
{
    s_restart = std::move(restart);
}

void ZkFeatureLibrary::load(const char* fileName)
{
    delete _loaded(fileName);
}

ZkFeatureLibrary::Function ZkFeatureLibrary::resolve(const char* fileName, const char* symbol)
{
    QScopedPointer<QLibrary> library(_loaded(fileName));
    const auto function = reinterpret_cast<Function>(library->resolve(symbol));
    if (!function)
        qFatal("%s has no %s", fileName, symbol);
    return function;
}
