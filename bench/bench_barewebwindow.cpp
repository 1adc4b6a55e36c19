// A yardstick of bench_startup: the bare raster window of bench_barewindow
// after what the client's start-up builds before its first window by design,
// one web view with its page, never shown or loaded, in an application whose
// OpenGL contexts share (the web engine asks it).

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // As the client starts the engine: no GPU process, and no sandbox where it
    // cannot run (as root, as on the test machines).
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&view));
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(400, 300);
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    window.show();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    return app.exec();
}
