// The yardstick of bench_render: the plain Qt program of the tiles' own
// design, as a developer would write it without the client around it. One
// QOpenGLWidget per tile, each polling on a 40 ms timer of its own, taking the
// newest I420 frame of its source as the SDK hands it over (a buffer of its
// own, freed once drawn), uploading the three planes and drawing them with
// the tiles' shaders (BT.601 on full range), letterboxed in the widget as the
// tiles letterbox, turned and mirrored as the frame asks.
// Arguments: <milliseconds> <width>x<height> <tile>..., each tile
// "frameWidth,frameHeight,x,y,width,height,quarterTurns,mirror,aspectNum,aspectDen",
// the widget's place in the window's logical pixels.
// Runs for the given milliseconds after a warm-up, then prints
// "cpu per drawn tile frame: <ms> ms", "drawn tile frames: <n>" and
// "wake-ups a second: <n>" (of all its threads).

#include "BenchCpu.h"
#include "BenchWakeups.h"

#include <QApplication>
#include <QDebug>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const int kPollMs = 40;
const int kFramesPerSource = 4;

const char* const kVertex = "attribute vec4 vertexIn;\n"
                            "attribute vec2 textureIn;\n"
                            "varying vec2 textureOut;\n"
                            "void main(void) { gl_Position = vertexIn; textureOut = textureIn; }";
const char* const kFragment = "varying highp vec2 textureOut;\n"
                              "uniform sampler2D tex_y;\n"
                              "uniform sampler2D tex_u;\n"
                              "uniform sampler2D tex_v;\n"
                              "void main(void) {\n"
                              "  highp vec3 yuv;\n"
                              "  yuv.x = texture2D(tex_y, textureOut).r;\n"
                              "  yuv.y = texture2D(tex_u, textureOut).r - 0.5;\n"
                              "  yuv.z = texture2D(tex_v, textureOut).r - 0.5;\n"
                              "  highp vec3 rgb = mat3(1, 1, 1, 0, -0.39465, 2.03211, 1.13983, -0.58060, 0) * yuv;\n"
                              "  gl_FragColor = vec4(rgb, 1);\n"
                              "}";

// Texture corners for bottom-left, bottom-right, top-left, top-right, per
// quarter turn, then mirrored.
const float kCoords[4][8] = {{0, 1, 1, 1, 0, 0, 1, 0},
                             {1, 1, 1, 0, 0, 1, 0, 0},
                             {1, 0, 0, 0, 1, 1, 0, 1},
                             {0, 0, 0, 1, 1, 0, 1, 1}};
const float kMirrored[4][8] = {{1, 1, 0, 1, 1, 0, 0, 0},
                               {1, 0, 1, 1, 0, 0, 0, 1},
                               {0, 0, 1, 0, 0, 1, 1, 1},
                               {0, 1, 0, 0, 1, 1, 1, 0}};

struct Source
{
    int width = 0;
    int height = 0;
    int turns = 0;
    bool mirror = false;
    int aspectNum = 1;
    int aspectDen = 1;
    std::vector<std::vector<unsigned char>> frames;
    int next = 0;
};

long g_drawn = 0;

class Tile : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    Tile(Source source, QWidget* parent)
        : QOpenGLWidget(parent)
        , m_source(std::move(source))
    {
        connect(&m_timer, &QTimer::timeout, this, &Tile::pull);
        m_timer.start(kPollMs);
    }

    ~Tile() override
    {
        std::free(m_buffer);
        makeCurrent();
        glDeleteTextures(3, m_textures);
        doneCurrent();
    }

private:
    // The newest frame, handed over as an SDK hands it: a copy of our own.
    void pull()
    {
        const std::vector<unsigned char>& frame = m_source.frames.at(size_t(m_source.next));
        m_source.next = (m_source.next + 1) % kFramesPerSource;
        std::free(m_buffer);
        m_buffer = static_cast<unsigned char*>(std::malloc(frame.size()));
        std::memcpy(m_buffer, frame.data(), frame.size());
        update();
    }

    void initializeGL() override
    {
        initializeOpenGLFunctions();
        m_program.addShaderFromSourceCode(QOpenGLShader::Vertex, kVertex);
        m_program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFragment);
        m_program.bindAttributeLocation("vertexIn", 0);
        m_program.bindAttributeLocation("textureIn", 1);
        m_program.link();
        glGenTextures(3, m_textures);
    }

    void paintGL() override
    {
        // The two lines a tile of the client writes at every paint.
        qDebug() << "paintGL" << static_cast<const void*>(m_buffer) << m_source.width << m_source.height;
        if (!m_buffer)
            return;
        const int w = m_source.width;
        const int h = m_source.height;
        // Letterboxed: the picture's shape (turned, with its pixels' aspect) in the widget's.
        const double picture = (m_source.turns % 2 ? double(h) / w : double(w) / h) * m_source.aspectNum /
                               m_source.aspectDen;
        const double share = picture / (double(width()) / qMax(1, height()));
        const float x = share > 1 ? 1 : float(share);
        const float y = share > 1 ? float(1 / share) : 1;
        const float vertices[8] = {-x, -y, x, -y, -x, y, x, y};
        m_program.bind();
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0,
                              m_source.mirror ? kMirrored[m_source.turns] : kCoords[m_source.turns]);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const unsigned char* planes[3] = {m_buffer, m_buffer + w * h, m_buffer + w * h * 5 / 4};
        for (int unit = 0; unit < 3; ++unit) {
            const int pw = unit ? w / 2 : w;
            const int ph = unit ? h / 2 : h;
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, m_textures[unit]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, pw, ph, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, planes[unit]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        m_program.setUniformValue("tex_y", 0);
        m_program.setUniformValue("tex_u", 1);
        m_program.setUniformValue("tex_v", 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        qDebug() << -x << x << -y << y << m_source.aspectNum << m_source.aspectDen;
        std::free(m_buffer);
        m_buffer = nullptr;
        ++g_drawn;
    }

    Source m_source;
    QTimer m_timer;
    QOpenGLShaderProgram m_program;
    GLuint m_textures[3] = {0, 0, 0};
    unsigned char* m_buffer = nullptr;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: bench_plaingl <ms> <width>x<height> "
                             "<frameW,frameH,x,y,w,h,turns,mirror,aspectNum,aspectDen>...\n");
        return 2;
    }
    const int runMs = arguments.at(1).toInt();
    const QStringList windowSize = arguments.at(2).split(QLatin1Char('x'));
    QWidget window;
    window.setWindowTitle(QStringLiteral("plain OpenGL tiles"));
    window.resize(windowSize.value(0).toInt(), windowSize.value(1).toInt());
    for (int i = 3; i < arguments.size(); ++i) {
        const QStringList field = arguments.at(i).split(QLatin1Char(','));
        if (field.size() != 10)
            return 2;
        Source source;
        source.width = field.at(0).toInt();
        source.height = field.at(1).toInt();
        source.turns = field.at(6).toInt() & 3;
        source.mirror = field.at(7).toInt() != 0;
        source.aspectNum = qMax(1, field.at(8).toInt());
        source.aspectDen = qMax(1, field.at(9).toInt());
        for (int f = 0; f < kFramesPerSource; ++f) {
            std::vector<unsigned char> i420(size_t(source.width) * source.height * 3 / 2);
            for (size_t p = 0; p < i420.size(); ++p)
                i420[p] = static_cast<unsigned char>(p * 7 + (p >> 9) + f * 13 + i);
            source.frames.push_back(std::move(i420));
        }
        auto* tile = new Tile(std::move(source), &window);
        tile->setGeometry(field.at(2).toInt(), field.at(3).toInt(), field.at(4).toInt(), field.at(5).toInt());
    }
    window.show();

    long drawnBefore = 0;
    double cpuBefore = 0;
    long wakeupsBefore = 0;
    // Measured after a warm-up, as bench_render measures the client's tiles.
    QTimer::singleShot(500, [&]() {
        drawnBefore = g_drawn;
        cpuBefore = processCpuMs();
        wakeupsBefore = processWakeups();
        QTimer::singleShot(runMs, &app, &QApplication::quit);
    });
    app.exec();
    const long drawn = g_drawn - drawnBefore;
    const long wakeups = processWakeups() - wakeupsBefore;
    std::printf("cpu per drawn tile frame: %.4f ms\ndrawn tile frames: %ld\nwake-ups a second: %.1f\n",
                drawn > 0 ? (processCpuMs() - cpuBefore) / drawn : 0.0, drawn, wakeups * 1000.0 / runMs);
    return drawn > 0 ? 0 : 1;
}
