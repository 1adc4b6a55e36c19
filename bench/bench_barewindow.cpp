// The yardstick of bench_startup: the barest Qt Widgets window, built with the
// same Qt and flags as the client.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(400, 300);
    window.show();
    return app.exec();
}
