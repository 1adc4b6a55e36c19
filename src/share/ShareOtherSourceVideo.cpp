#include "share/ShareOtherSourceVideo.h"

#include "app/ZkRendererChoice.h"
#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameMailbox.h"
#include "ui/framework/ZkFL.h"
#include "ui_ShareOtherSourceVideo.h"
#include "video/OpenGLDisplay.h"
#include "video/ZkPainterDisplay.h"

#include <QCloseEvent>
#include <QIcon>

const char* const ShareOtherSourceVideo::kPreviewSourceId = "MediaFileLocalPreviewID";

namespace {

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
    connect(m_ui->pushButton_close, &QToolButton::clicked, this, &ShareOtherSourceVideo::closeSiginal);
    connect(m_ui->pushButton_max, &QToolButton::clicked, this, &ShareOtherSourceVideo::_toggleMaximized);

    _addDisplay();

    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    // Only this source's frames are copied for the window, on the SDK's thread,
    // and handed over on this one.
    m_mailbox = new SDKVideoFrameMailbox(QString::fromLatin1(kPreviewSourceId), this);
    m_mailbox->attach(KorvSdkAdaptor::getInstance());
    connect(m_mailbox, &SDKVideoFrameMailbox::sigFrameReady, this, &ShareOtherSourceVideo::onVideoFrameReady);

    moveToScreenCenter(nullptr);
    show();
    raise();
}

ShareOtherSourceVideo::~ShareOtherSourceVideo()
{
    // The source ends with the share (the meeting window stops its capture),
    // never here: stopping the camera would turn off the user's own camera.
    delete m_ui;
}

void ShareOtherSourceVideo::_addDisplay()
{
    QWidget* widget = nullptr;
    if (ZkRendererChoice::openGLAvailable()) {
        auto* display = new OpenGLDisplay(this);
        m_display = display;
        widget = display;
    } else {
        auto* display = new ZkPainterDisplay(this);
        m_display = display;
        widget = display;
    }
    widget->setObjectName(QStringLiteral("preview_display"));
    m_ui->verticalLayout_2->addWidget(widget);
}

void ShareOtherSourceVideo::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame)
{
    if (dataSourceId != QLatin1String(kPreviewSourceId) || !m_display)
        return;
    // No mirroring: the picture is shown as it is shared.
    m_display->requestRender(frame.data, int(frame.size), frame.width, frame.height, frame.aspectNum,
                             frame.aspectDen, frame.rotation, false);
    m_ui->verticalLayout_2->update();
}

void ShareOtherSourceVideo::closeEvent(QCloseEvent* event)
{
    emit closeSiginal();
    event->accept();
}

void ShareOtherSourceVideo::_toggleMaximized()
{
    if (isMaximized()) {
        showNormal();
        m_ui->pushButton_max->setIcon(QIcon(QStringLiteral(":/res/meeting/meeting_max.png")));
    } else {
        showMaximized();
        m_ui->pushButton_max->setIcon(QIcon(QStringLiteral(":/res/meeting/ic_meeting_over.png")));
    }
}
