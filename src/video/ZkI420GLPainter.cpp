#include "video/ZkI420GLPainter.h"

#include "video/ZkVideoGeometry.h"
#include "video/ZkVideoLogging.h"

#include <QOpenGLShaderProgram>
#include <cstring>

namespace {
const char* const kI420VertexSource = "attribute vec4 vertexIn; \n"
                                      "attribute vec2 textureIn; \n"
                                      "varying vec2 textureOut;  \n"
                                      "void main(void)           \n"
                                      "{                         \n"
                                      "gl_Position = vertexIn; \n"
                                      "textureOut = textureIn; \n"
                                      "}";

// BT.601 on full-range values.
const char* const kI420FragmentHigh =
    "varying highp vec2 textureOut;     uniform sampler2D tex_y;     uniform sampler2D tex_u;     uniform "
    "sampler2D tex_v;     void main(void)     {         highp vec3 yuv;         highp vec3 rgb;         yuv.x = "
    "texture2D(tex_y, textureOut).r;         yuv.y = texture2D(tex_u, textureOut).r - 0.5;         yuv.z = "
    "texture2D(tex_v, textureOut).r - 0.5;         rgb = mat3( 1,       1,         1,                     0,  "
    "     -0.39465,  2.03211,                     1.13983, -0.58060,  0) * yuv;         gl_FragColor = "
    "vec4(rgb, 1);     }";
const char* const kI420FragmentLow =
    "varying lowp vec2 textureOut;             uniform sampler2D tex_y;     uniform sampler2D tex_u;     uniform "
    "sampler2D tex_v;     void main(void)     {         lowp vec3 yuv;         lowp vec3 rgb;         yuv.x = "
    "texture2D(tex_y, textureOut).r;         yuv.y = texture2D(tex_u, textureOut).r - 0.5;         yuv.z = "
    "texture2D(tex_v, textureOut).r - 0.5;         rgb = mat3( 1,       1,         1,                     0,  "
    "     -0.39465,  2.03211,                     1.13983, -0.58060,  0) * yuv;         gl_FragColor = "
    "vec4(rgb, 1);     }";

} // namespace

ZkI420GLPainter::ZkI420GLPainter(Precision precision)
    : m_precision(precision)
{
}

ZkI420GLPainter::~ZkI420GLPainter() = default;

bool ZkI420GLPainter::initialize()
{
    m_gl.initializeOpenGLFunctions();
    m_program.reset(new QOpenGLShaderProgram());
    const char* fragment = m_precision == Precision::High ? kI420FragmentHigh : kI420FragmentLow;
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, kI420VertexSource);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
    m_program->bindAttributeLocation("vertexIn", 0);
    m_program->bindAttributeLocation("textureIn", 1);
    m_program->link();
    m_program->bind();
    m_samplers[0] = m_program->uniformLocation("tex_y");
    m_samplers[1] = m_program->uniformLocation("tex_u");
    m_samplers[2] = m_program->uniformLocation("tex_v");
    m_gl.glGenTextures(3, m_textures);
    for (QSize& size : m_textureSizes)
        size = QSize();
    for (unsigned int texture : m_textures) {
        m_gl.glBindTexture(GL_TEXTURE_2D, texture);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    m_gl.glClearColor(0, 0, 0, 1);
    m_ready = true;
    return true;
}

void ZkI420GLPainter::paint(const Frame& frame, const QSize& deviceSize)
{
    const int surfaceWidth = qMax(1, deviceSize.width());
    const int surfaceHeight = qMax(1, deviceSize.height());
    m_gl.glViewport(0, 0, surfaceWidth, surfaceHeight);
    m_gl.glClearColor(0, 0, 0, 1);
    m_gl.glClear(GL_COLOR_BUFFER_BIT);
    if (!m_ready || !frame.data || frame.width <= 0 || frame.height <= 0)
        return;
    // A zero aspect factor or an unknown rotation gives the picture no
    // extent: that paint shows the black clear colour only.
    if (frame.aspectNum == 0 || frame.aspectDen == 0 || frame.rotation < 0 || frame.rotation > 3)
        return;

    std::memcpy(m_coords, ZkVideoGeometry::textureCorners(frame.rotation, frame.mirror), sizeof(m_coords));
    const double aspect = ZkVideoGeometry::displayAspect(frame.width, frame.height, frame.rotation,
                                                         frame.aspectNum, frame.aspectDen);
    // The painter renderer places its picture by the same rectangle: the
    // quad fills a viewport on exactly those device pixels (rows counted
    // from the bottom in GL).
    const QRect picture = ZkVideoGeometry::pictureRect(aspect, QSize(surfaceWidth, surfaceHeight));
    if (picture.isEmpty())
        return;
    qCDebug(zkVideoPaint) << "paint" << frame.width << frame.height << picture << frame.aspectNum
                          << frame.aspectDen;

    m_program->bind();
    m_gl.glViewport(picture.x(), surfaceHeight - picture.y() - picture.height(), picture.width(),
                    picture.height());
    m_gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, m_vertices);
    m_gl.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, m_coords);
    m_gl.glEnableVertexAttribArray(0);
    m_gl.glEnableVertexAttribArray(1);

    const int w = frame.width;
    const int h = frame.height;
    const int chroma = (w / 2) * (h / 2);
    _upload(0, frame.data, w, h);
    _upload(1, frame.data + w * h, w / 2, h / 2);
    _upload(2, frame.data + w * h + chroma, w / 2, h / 2);
    for (int unit = 0; unit < 3; ++unit)
        m_program->setUniformValue(m_samplers[unit], unit);
    m_gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_gl.glViewport(0, 0, surfaceWidth, surfaceHeight);
    m_gl.glDisableVertexAttribArray(0);
    m_gl.glDisableVertexAttribArray(1);
    m_gl.glActiveTexture(GL_TEXTURE0);
}

void ZkI420GLPainter::_upload(int unit, const unsigned char* plane, int width, int height)
{
    m_gl.glActiveTexture(GL_TEXTURE0 + unit);
    m_gl.glBindTexture(GL_TEXTURE_2D, m_textures[unit]);
    m_gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The texture's storage is kept while the frames keep their size: only
    // the pixels are replaced.
    if (m_textureSizes[unit] == QSize(width, height)) {
        m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, plane);
        return;
    }
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, plane);
    m_textureSizes[unit] = QSize(width, height);
}

void ZkI420GLPainter::release()
{
    if (m_ready || m_textures[0])
        m_gl.glDeleteTextures(3, m_textures);
    m_textures[0] = m_textures[1] = m_textures[2] = 0;
    for (QSize& size : m_textureSizes)
        size = QSize();
    m_program.reset();
    m_ready = false;
}
