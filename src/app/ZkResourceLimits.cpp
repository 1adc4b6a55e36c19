#include "app/ZkResourceLimits.h"

#include <fontconfig/fontconfig.h>

#include <sys/resource.h>
#include <unistd.h>

void ZkResourceLimits::raiseOpenFiles()
{
    struct rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == files.rlim_max)
        return;
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
}

QString ZkResourceLimits::problem()
{
    struct rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur < kMinOpenFiles)
        return tr("进程可打开的文件数上限为 %1，客户端至少需要 %2。请提高上限（ulimit -n）后重新启动。")
            .arg(qulonglong(files.rlim_cur))
            .arg(kMinOpenFiles);
    struct rlimit space {};
    // Fault mended: a limit the start was let through with left the sign-in
    // without threads to make ("QThread::start: Thread creation error") or
    // killed the client right after it, with nothing said.
    const unsigned long long needed = minAddressSpace(::sysconf(_SC_NPROCESSORS_ONLN));
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY && space.rlim_cur < needed)
        return tr("进程可用的地址空间上限为 %1 MB，客户端至少需要 %2 MB。请提高上限（ulimit -v）后重新启动。")
            .arg(qulonglong(space.rlim_cur >> 20))
            .arg(needed >> 20);
    if (!hasFonts())
        return tr("系统中找不到任何字体，客户端无法显示文字。请安装字体或检查字体设置（fontconfig）后重新启动。");
    return QString();
}

unsigned long long ZkResourceLimits::minAddressSpace(long processors)
{
    constexpr unsigned long long kArena = 64ULL << 20;
    constexpr unsigned long long kBesideArenas = 1ULL << 30;
    // Measured with 8 processors: 44 arenas, 16 of them for the threads the
    // web engine and Qt's pool start per processor.
    constexpr long kFixedArenas = 28;
    const long cpus = processors > 0 ? processors : 1;
    const long arenas = qMin(8 * cpus, kFixedArenas + 2 * cpus);
    return kBesideArenas + kArena * static_cast<unsigned long long>(arenas);
}

bool ZkResourceLimits::hasFonts()
{
    // A configuration of its own, dropped after: the process's own is read
    // later, with the font language chosen for the user.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcFontSet* fonts = config ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    const bool found = fonts && fonts->nfont > 0;
    if (config)
        FcConfigDestroy(config);
    return found;
}
