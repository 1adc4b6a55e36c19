// The OpenGL probe of the client, in a process of its own: the client learns
// which renderer the driver gives without mapping the driver itself, tens of
// megabytes it keeps for its whole run when the painter draws the tiles.
// Prints the renderer string on one line; exits with 1 when no OpenGL
// context can be made.

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QOpenGLContext context;
    if (!context.create())
        return 1;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return 1;
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    std::printf("%s\n", name ? name : "");
    context.doneCurrent();
    return 0;
}
