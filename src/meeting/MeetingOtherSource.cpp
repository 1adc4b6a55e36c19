#include "meeting/MeetingOtherSource.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "share/ShareOtherSourceVideo.h"
#include "ui/framework/XUtils.h"

namespace {

// Content capture of a network stream and of a camera.
constexpr int kCaptureNetworkStream = 2;
constexpr int kCaptureCamera = 4;

} // namespace

MeetingOtherSource::MeetingOtherSource(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<shareOtherSourceMsg>("shareOtherSourceMsg");
}

MeetingOtherSource::~MeetingOtherSource()
{
    delete m_picker;
    delete m_preview;
}

ShareOtherSourceSelect* MeetingOtherSource::openPicker(bool shareOnly, QWidget* over)
{
    if (m_picker)
        m_picker->close();
    m_picker = new ShareOtherSourceSelect(shareOnly, nullptr);
    connect(m_picker, &ShareOtherSourceSelect::sendSiginal, this, [this](const shareOtherSourceMsg& choice) {
        m_choice = choice;
        emit sigChosen(choice);
    });
    m_picker->show();
    // Fault mended: a window manager that withholds focus from a window mapped
    // after the click's release left the picker hidden under the chooser, the
    // click answered by nothing; it stands above the chooser it was opened from.
    XUtils::setTransientFor(m_picker, over);
    m_picker->raise();
    return m_picker;
}

bool MeetingOtherSource::startCapture()
{
    if (m_choice.sourceText.isEmpty())
        return false;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const bool stream = m_choice.sourceType == NetworkStream;
    const QByteArray text = m_choice.sourceText.toUtf8();
    KorvSDK::ZkContentInfo info;
    info.text = text.constData();
    sdk->startContentSharing(KorvSDK::ZkDualStreamMode(3), stream, false);
    sdk->startContentCapture(KorvSDK::ZkContentCaptureType(stream ? kCaptureNetworkStream : kCaptureCamera), info,
                             true);
    closePreview();
    m_preview = new ShareOtherSourceVideo(stream ? NetworkStream : SecondCamera, nullptr, QString());
    connect(m_preview, &ShareOtherSourceVideo::closeSiginal, this, &MeetingOtherSource::sigPreviewClosed);
    return true;
}

ShareOtherSourceVideo* MeetingOtherSource::preview() const
{
    return m_preview;
}

bool MeetingOtherSource::closePreview()
{
    if (!m_preview)
        return false;
    // Closing emits closeSiginal; the share is already stopping.
    disconnect(m_preview, nullptr, this, nullptr);
    m_preview->clearPreview();
    m_preview->close();
    m_preview->deleteLater();
    m_preview = nullptr;
    return true;
}

bool MeetingOtherSource::releasePreview()
{
    if (!m_preview)
        return false;
    // Closed by the window, not by the user: no share is to stop.
    disconnect(m_preview, nullptr, this, nullptr);
    m_preview->releaseSourceVideo();
    m_preview->close();
    delete m_preview;
    return true;
}
