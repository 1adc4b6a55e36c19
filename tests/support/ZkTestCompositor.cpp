// A small Wayland compositor for the screen-capture tests: one output and
// KWin's remote-access manager. Once a client binds the manager it sends a
// patterned screen buffer (a memfd) every --interval-ms until killed.
//
// Pattern: the 32-bit pixel at (x, y) of frame k is (k << 20) ^ (y << 10) ^ x,
// so a receiver can check a whole frame from its first pixel; the bytes past
// 4 x width in a row are 0xAB.
//
// Prints "ready" once the socket listens and "sent <k>" after each frame.

#include <KWayland/Server/display.h>
#include <KWayland/Server/output_interface.h>
#include <KWayland/Server/remote_access_interface.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

using namespace KWayland::Server;

namespace {
int patternFrame(quint32 index, quint32 width, quint32 height, quint32 stride)
{
    const int fd = memfd_create("zk-test-frame", MFD_CLOEXEC);
    const size_t length = size_t(height) * stride;
    if (fd < 0 || ftruncate(fd, off_t(length)) != 0)
        return -1;
    void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (address == MAP_FAILED) {
        close(fd);
        return -1;
    }
    auto* bytes = static_cast<unsigned char*>(address);
    for (quint32 y = 0; y < height; ++y) {
        unsigned char* row = bytes + size_t(y) * stride;
        for (quint32 x = 0; x < width; ++x) {
            const quint32 pixel = (index << 20) ^ (y << 10) ^ x;
            std::memcpy(row + size_t(x) * 4, &pixel, 4);
        }
        std::memset(row + size_t(width) * 4, 0xAB, stride - size_t(width) * 4);
    }
    munmap(address, length);
    return fd;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption socketOption("socket", "Socket name in XDG_RUNTIME_DIR.", "name");
    const QCommandLineOption widthOption("width", "Frame width.", "pixels", "64");
    const QCommandLineOption heightOption("height", "Frame height.", "pixels", "48");
    const QCommandLineOption paddingOption("padding", "Bytes past 4 x width in a row.", "bytes", "16");
    const QCommandLineOption intervalOption("interval-ms", "Time between frames.", "ms", "20");
    parser.addOptions({socketOption, widthOption, heightOption, paddingOption, intervalOption});
    parser.process(app);

    const quint32 width = parser.value(widthOption).toUInt();
    const quint32 height = parser.value(heightOption).toUInt();
    const quint32 stride = width * 4 + parser.value(paddingOption).toUInt();

    Display display;
    display.setSocketName(parser.value(socketOption));
    display.start();
    if (!display.isRunning()) {
        std::fprintf(stderr, "socket not opened\n");
        return 1;
    }
    OutputInterface* output = display.createOutput(&display);
    output->addMode(QSize(int(width), int(height)), OutputInterface::ModeFlag::Current);
    output->setCurrentMode(QSize(int(width), int(height)));
    output->create();
    RemoteAccessManagerInterface* remoteAccess = display.createRemoteAccessManager(&display);
    remoteAccess->create();

    // Each buffer is kept until every client released it; the server still
    // reads it right after the signal.
    QObject::connect(remoteAccess, &RemoteAccessManagerInterface::bufferReleased,
                     [](const BufferHandle* buffer) {
                         QTimer::singleShot(0, [buffer] {
                             close(buffer->fd());
                             delete buffer;
                         });
                     });

    quint32 index = 0;
    QTimer frames;
    frames.setInterval(parser.value(intervalOption).toInt());
    QObject::connect(&frames, &QTimer::timeout, [&] {
        if (!remoteAccess->isBound())
            return;
        const int fd = patternFrame(++index, width, height, stride);
        if (fd < 0)
            return;
        auto* buffer = new BufferHandle;
        buffer->setFd(fd);
        buffer->setSize(width, height);
        buffer->setStride(stride);
        buffer->setFormat(0x34325241); // ARGB8888
        remoteAccess->sendBufferReady(output, buffer);
        std::printf("sent %u\n", index);
        std::fflush(stdout);
    });
    frames.start();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
