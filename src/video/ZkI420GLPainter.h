#pragma once

#include <QOpenGLFunctions>
#include <QScopedPointer>
#include <QSize>

class QOpenGLShaderProgram;

// Draws one planar I420 frame letterboxed into a widget's surface: three
// luminance textures turned to RGB by the fragment shader. One per GL widget,
// set up in its initializeGL.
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
        int aspectNum = 1;
        int aspectDen = 1;
        int rotation = 0;
        bool mirror = false;
    };

    explicit ZkI420GLPainter(Precision precision);
    ~ZkI420GLPainter();

    // In the widget's initializeGL, with its context current.
    bool initialize();
    // Clears to black and draws the frame, when there is one, letterboxed
    // into the widget's surface of `deviceSize` pixels.
    void paint(const Frame& frame, const QSize& deviceSize);
    // Releases the GL objects; the context must be current.
    void release();

    bool isReady() const { return m_ready; }

private:
    void _upload(int unit, const unsigned char* plane, int width, int height);

    Precision m_precision;
    QOpenGLFunctions m_gl;
    QScopedPointer<QOpenGLShaderProgram> m_program;
    unsigned int m_textures[3] = {0, 0, 0};
    QSize m_textureSizes[3];
    int m_samplers[3] = {-1, -1, -1};
    float m_vertices[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    float m_coords[8] = {0, 1, 1, 1, 0, 0, 1, 0};
    bool m_ready = false;
};
