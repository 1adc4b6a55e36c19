// The yardsticks of bench_startup: the barest Qt Widgets window, built with the
// same Qt and flags as the client. With --raster it shows the way the client
// shows its first window, on a plain raster surface that does not load the
// OpenGL driver; without, OpenGL-capable as Qt makes widget windows by default.

#include <QApplication>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool raster = argc > 1 && std::strcmp(argv[1], "--raster") == 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(400, 300);
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, raster);
    window.show();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    return app.exec();
}
