/*
 * Draws I420 video frames with OpenGL, leaving the conversion to RGB to the fragment shader.
 * initialize() builds the program and three textures and must run before paint() draws anything.
 * resize() records the viewport, from which paint() works out the letterboxed quad before
 * uploading the planes and drawing. Plane, texture and texture unit share one index: 0 for Y, 1
 * for U, 2 for V. After release(), paint() does nothing until initialize() runs again.
 */
#include "video/ZkI420GLPainter.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Four points each: bottom-left, bottom-right, top-left, top-right of the
// quad; texture point (0, 0) is a plane's first byte.
const float _defaultVertices[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
const float _defaultCoord[8] = {0, 1, 1, 1, 0, 0, 1, 0};
const float _defaultCoord_mirror[8] = {1, 1, 0, 1, 1, 0, 0, 0};
// A quarter turn clockwise: the top-right corner samples (0, 0), the frame's first pixel. Each
// mirrored table swaps the left and right points of its plain one, so the flip is applied after
// the turn.
const float _coord_90[8] = {1, 1, 1, 0, 0, 1, 0, 0};
const float _coord_90_mirror[8] = {1, 0, 1, 1, 0, 0, 0, 1};
const float _coord_180[8] = {1, 0, 0, 0, 1, 1, 0, 1};
const float _coord_180_mirror[8] = {0, 0, 1, 0, 0, 1, 1, 1};
const float _coord_270[8] = {0, 0, 0, 1, 1, 0, 1, 1};
const float _coord_270_mirror[8] = {0, 1, 0, 0, 1, 1, 1, 0};

// Positions arrive in clip space, so no matrix is needed; the letterboxing is already in the
// vertices.
const char* const kVertexSource = "attribute vec4 vertexIn; \n"
                                  "attribute vec2 textureIn; \n"
                                  "varying vec2 textureOut;  \n"
                                  "void main(void)           \n"
                                  "{                         \n"
                                  "gl_Position = vertexIn; \n"
                                  "textureOut = textureIn; \n"
                                  "}";

// BT.601 on full-range values.
const char* const kFragmentSouece =
    "varying highp vec2 textureOut;     uniform sampler2D tex_y;     uniform sampler2D tex_u;     uniform "
    "sampler2D tex_v;     void main(void)     {         highp vec3 yuv;         highp vec3 rgb;         yuv.x = "
    "texture2D(tex_y, textureOut).r;         yuv.y = texture2D(tex_u, textureOut).r - 0.5;         yuv.z = "
    "texture2D(tex_v, textureOut).r - 0.5;         rgb = mat3( 1,       1,         1,                     0,  "
    "     -0.39465,  2.03211,                     1.13983, -0.58060,  0) * yuv;         gl_FragColor = "
    "vec4(rgb, 1);     }";
// The same arithmetic in lowp, so a change to the conversion belongs in both sources. mat3 is
// filled by columns: the first three numbers are Y's share of R, G and B, the next three U's, the
// last three V's.
const char* const kFragmentSoueceLow =
    "varying lowp vec2 textureOut;             uniform sampler2D tex_y;     uniform sampler2D tex_u;     uniform "
    "sampler2D tex_v;     void main(void)     {         lowp vec3 yuv;         lowp vec3 rgb;         yuv.x = "
    "texture2D(tex_y, textureOut).r;         yuv.y = texture2D(tex_u, textureOut).r - 0.5;         yuv.z = "
    "texture2D(tex_v, textureOut).r - 0.5;         rgb = mat3( 1,       1,         1,                     0,  "
    "     -0.39465,  2.03211,                     1.13983, -0.58060,  0) * yuv;         gl_FragColor = "
    "vec4(rgb, 1);     }";

// Rotation counts quarter turns, 0 to 3; any other value gives null, which paint() checks.
const float* coordTable(int rotation, bool mirror)
{
    switch (rotation) {
    case 0:
        return mirror ? _defaultCoord_mirror : _defaultCoord;
    case 1:
        return mirror ? _coord_90_mirror : _coord_90;
    case 2:
        return mirror ? _coord_180_mirror : _coord_180;
    case 3:
        return mirror ? _coord_270_mirror : _coord_270;
    default:
        return nullptr;
    }
}
} // namespace

ZkI420GLPainter::ZkI420GLPainter(Precision precision)
    : m_precision(precision)
{
    std::memcpy(m_vertices, _defaultVertices, sizeof(m_vertices));
    std::memcpy(m_coords, _defaultCoord, sizeof(m_coords));
}

// Defined here, where QOpenGLShaderProgram is complete, as QScopedPointer needs to delete it. The
// textures are deleted by release(), not here.
ZkI420GLPainter::~ZkI420GLPainter() = default;

void ZkI420GLPainter::initialize()
{
    m_gl.initializeOpenGLFunctions();
    m_program.reset(new QOpenGLShaderProgram());
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexSource);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                       m_precision == Precision::High ? kFragmentSouece : kFragmentSoueceLow);
    // Attribute locations take effect at link time, so they are bound before link(); the uniform
    // locations below exist only after it.
    m_program->bindAttributeLocation("vertexIn", 0);
    m_program->bindAttributeLocation("textureIn", 1);
    m_program->link();
    m_program->bind();
    m_gl.glEnableVertexAttribArray(0);
    m_gl.glEnableVertexAttribArray(1);
    m_samplers[0] = m_program->uniformLocation("tex_y");
    m_samplers[1] = m_program->uniformLocation("tex_u");
    m_samplers[2] = m_program->uniformLocation("tex_v");
    m_gl.glGenTextures(3, m_textures);
    for (int unit = 0; unit < 3; ++unit) {
        m_gl.glActiveTexture(GL_TEXTURE0 + unit);
        m_gl.glBindTexture(GL_TEXTURE_2D, m_textures[unit]);
    }
    m_gl.glClearColor(0, 0, 0, 1);
    m_ready = true;
}

void ZkI420GLPainter::resize(int width, int height)
{
    // Keeps paint() from dividing by zero when it computes the viewport's aspect.
    if (height == 0)
        height = 1;
    m_viewportWidth = width;
    m_viewportHeight = height;
    // Before initialize() the GL functions are unresolved, so only the size is kept.
    if (m_ready)
        m_gl.glViewport(0, 0, width, height);
}

QSizeF ZkI420GLPainter::paint(const Frame& frame)
{
    if (!m_ready || !frame.data)
        return QSizeF();

    // Stays NaN for an unknown rotation, and the texture coordinates then remain those of the
    // previous frame.
    double r = std::numeric_limits<double>::quiet_NaN();
    if (const float* table = coordTable(frame.rotation, frame.mirror)) {
        std::memcpy(m_coords, table, sizeof(m_coords));
        r = frame.rotation % 2 == 0 ? double(frame.width) / frame.height : double(frame.height) / frame.width;
    }
    const float e = float(frame.aspectNum * r / frame.aspectDen);
    const float a = float(double(m_viewportWidth) / m_viewportHeight);
    const float g = e / a;
    float x = 1;
    float y = 1;
    // The quad fills one axis and shrinks on the other. A 1280x720 frame with aspect 1:1 in an
    // 800x800 viewport gives g = 1.78, so x = 1 and y = 0.5625; turned once, g = 0.5625 becomes x.
    if (g > 1 || std::isnan(g)) {
        y = 1 / g;
    } else {
        x = g;
    }
    const float vertices[8] = {-x, -y, x, -y, -x, y, x, y};
    std::memcpy(m_vertices, vertices, sizeof(m_vertices));

    m_program->bind();
    // These pointers refer to client memory that is read at glDrawArrays, so the arrays must stay
    // put until then and no array buffer may be bound.
    m_gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, m_vertices);
    m_gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, m_coords);
    m_gl.glEnableVertexAttribArray(0);
    m_gl.glEnableVertexAttribArray(1);
    m_gl.glClearColor(0, 0, 0, 1);
    m_gl.glClear(GL_COLOR_BUFFER_BIT);

    const int w = frame.width;
    const int h = frame.height;
    _upload(0, frame.data, w, h);
    // The planes follow one another without padding: at 640x360, U starts at byte 230400 and V at
    // 288000, each 320x180.
    _upload(1, frame.data + w * h, w / 2, h / 2);
    _upload(2, frame.data + w * h * 5 / 4, w / 2, h / 2);
    for (int unit = 0; unit < 3; ++unit)
        m_program->setUniformValue(m_samplers[unit], unit);
    m_gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    return QSizeF(x, y);
}

void ZkI420GLPainter::_upload(int unit, const unsigned char* plane, int width, int height)
{
    m_gl.glActiveTexture(GL_TEXTURE0 + unit);
    m_gl.glBindTexture(GL_TEXTURE_2D, m_textures[unit]);
    // Rows are tightly packed; the default alignment of 4 would read a 161-byte row as 164 and
    // skew the plane.
    m_gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Desktop GL knows these; GLES 2 has neither and starts at 0 anyway.
    if (!QOpenGLContext::currentContext()->isOpenGLES()) {
        m_gl.glPixelStorei(0x0CF2 /* GL_UNPACK_ROW_LENGTH */, 0);
        m_gl.glPixelStorei(0x0CF4 /* GL_UNPACK_SKIP_PIXELS */, 0);
        m_gl.glPixelStorei(0x0CF3 /* GL_UNPACK_SKIP_ROWS */, 0);
    }
    // Storage is specified anew on each call, so the frame size may change freely. GL copies the
    // plane before returning.
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, plane);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void ZkI420GLPainter::release()
{
    if (m_textures[0])
        m_gl.glDeleteTextures(3, m_textures);
    // Zeroed names make a second release() skip the deletion.
    m_textures[0] = m_textures[1] = m_textures[2] = 0;
    m_program.reset();
    m_ready = false;
}
