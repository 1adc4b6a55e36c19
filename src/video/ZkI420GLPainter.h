#pragma once

#include <QOpenGLFunctions>
#include <QScopedPointer>
#include <QSizeF>

class QOpenGLShaderProgram;

// The drawing both OpenGL video widgets share: three luminance textures of an
// I420 frame turned to RGB by the fragment shader, on a quad letterboxed to
// the frame's aspect. One per GL widget, set up in its initializeGL.
class ZkI420GLPainter
{
public:
    // Precision of the fragment shader's arithmetic.
    enum class Precision
    {
        High,
        Low
    };

    struct Frame
    {
        const unsigned char* data = nullptr;
        int width = 0;
        int height = 0;
        int aspectNum = 0;
        int aspectDen = 0;
        int rotation = 0;
        bool mirror = false;
    };

    explicit ZkI420GLPainter(Precision precision);
    ~ZkI420GLPainter();

    // In the widget's initializeGL, with its context current.
    void initialize();
    // In the widget's resizeGL.
    void resize(int width, int height);
    // Draws the frame; without one nothing is drawn and the framebuffer keeps
    // what it shows. Returns the quad's half-extents (X, Y).
    QSizeF paint(const Frame& frame);
    // Releases the GL objects; the context must be current.
    void release();

    bool isReady() const { return m_ready; }

private:
    void _upload(int unit, const unsigned char* plane, int width, int height);

    Precision m_precision;
    QOpenGLFunctions m_gl;
    QScopedPointer<QOpenGLShaderProgram> m_program;
    unsigned int m_textures[3] = {0, 0, 0};
    int m_samplers[3] = {-1, -1, -1};
    float m_vertices[8];
    float m_coords[8];
    int m_viewportWidth = 1;
    int m_viewportHeight = 1;
    bool m_ready = false;
};
