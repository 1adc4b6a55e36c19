/*
 * Opens a frameless window that plays the local preview of a shared camera or stream. The
 * constructor dresses the title bar, puts an OpenGL display in the body, connects to the SDK
 * adaptor's frame signal and shows the window itself. Each frame then arrives in
 * onVideoFrameReady, which drops those of other sources and hands the rest to the display. The
 * destructor stops the source according to the type given at construction.
 */
#include "share/ShareOtherSourceVideo.h"

#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkFL.h"
#include "ui_ShareOtherSourceVideo.h"
#include "video/OpenGLDisplay.h"

#include <QCloseEvent>
#include <QIcon>

namespace {

// name must be the button's object name, since it replaces all three %1 marks in the selectors;
// with another name the rules would match nothing.
void styleButton(QToolButton* button, const QString& name, const QString& icon)
{
    button->setStyleSheet(QStringLiteral(" #%1{border:none;} #%1:hover{background-color: #35393c;} "
                                         "#%1:pressed{background-color:#FF6666;}")
                              .arg(name));
    button->setIcon(QIcon(icon));
}

} // namespace

ShareOtherSourceVideo::ShareOtherSourceVideo(videoType type, QWidget* parent, QString name)
    : BaseFramelessWidget(parent), m_ui(new Ui::ShareOtherSourceVideo), m_type(type), m_name(std::move(name))
{
    m_ui->setupUi(this);
    ZkResourceManager::registerResource(QStringLiteral("ZkPlayer.rcc"));
    setFramelessAttribute(ZkFL::Effect, false);
    setFramelessStyleSheet(QStringLiteral(":/qss/style_shareOtherWidgets.qss"));
    setTitleBar(m_ui->title, false);
    setBackgroundColor(QColor(36, 41, 54));
    styleButton(m_ui->pushButton_close, QStringLiteral("pushButton_close"), QStringLiteral(":/res/meeting/meeting_close.png"));
    styleButton(m_ui->pushButton_max, QStringLiteral("pushButton_max"), QStringLiteral(":/res/meeting/meeting_max.png"));
    styleButton(m_ui->pushButton_min, QStringLiteral("pushButton_min"), QStringLiteral(":/res/meeting/meeting_min.png"));
    connect(m_ui->pushButton_min, &QToolButton::clicked, this, &ShareOtherSourceVideo::showMinimized);
    // The close button only emits the signal and leaves the window open; what happens next is up
    // to the receiver.
    connect(m_ui->pushButton_close, &QToolButton::clicked, this, &ShareOtherSourceVideo::closeSiginal);
    connect(m_ui->pushButton_max, &QToolButton::clicked, this, &ShareOtherSourceVideo::_toggleMaximized);

    m_display = new OpenGLDisplay(this);
    m_ui->verticalLayout_2->addWidget(m_display);

    // The adaptor emits on the SDK's threads: the frames come queued, each
    // owning its copy of the pixels.
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigVideoFrameReady, this,
            &ShareOtherSourceVideo::onVideoFrameReady);

    moveToScreenCenter(nullptr);
    // The window shows itself once the display is in place, so creating the object is enough to
    // open it.
    show();
    raise();
}

ShareOtherSourceVideo::~ShareOtherSourceVideo()
{
    // m_type picks the argument, so the type passed to the constructor must match the source that
    // was really started.
    KorvSdkAdaptor::getInstance()->stopCamera(m_type == NetworkStream ? 0 : 2);
    delete m_ui;
}

void ShareOtherSourceVideo::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame)
{
    // The adaptor's signal carries frames of other sources too; only this id belongs to the
    // preview.
    if (dataSourceId != QLatin1String("MediaFileLocalPreviewID") || !m_display)
        return;
    // One and a half bytes per pixel, the size of a YUV 4:2:0 picture: 1280 x 720 needs 1382400
    // bytes. Multiplying before dividing keeps the integer result from losing the half.
    m_display->initBuffer(frame.width * frame.height * 3 / 2);
    // No mirroring: the picture is shown as it is shared.
    m_display->requestRender(frame.data, int(frame.size), frame.width, frame.height, frame.aspectNum,
                             frame.aspectDen, frame.rotation, false);
    m_ui->verticalLayout_2->update();
}

void ShareOtherSourceVideo::clearPreview() {}

void ShareOtherSourceVideo::releaseSourceVideo() {}

void ShareOtherSourceVideo::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
}

void ShareOtherSourceVideo::closeEvent(QCloseEvent* event)
{
    // Covers closing by other means than the title bar button, such as the system's own close
    // command. A receiver that answers the button's signal by calling close() gets the signal a
    // second time from here.
    emit closeSiginal();
    event->accept();
}

void ShareOtherSourceVideo::_toggleMaximized()
{
    // Asks the window for its state and keeps no flag of its own. The icon set in each branch
    // stands for what the next click will do.
    if (isMaximized()) {
        showNormal();
        m_ui->pushButton_max->setIcon(QIcon(QStringLiteral(":/res/meeting/meeting_max.png")));
    } else {
        showMaximized();
        m_ui->pushButton_max->setIcon(QIcon(QStringLiteral(":/res/meeting/ic_meeting_over.png")));
    }
}
