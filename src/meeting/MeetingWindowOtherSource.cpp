// Sharing another video source: a second camera or a network stream.

#include "meeting/MeetingOtherSource.h"
#include "meeting/MeetingWindow.h"

#include "sdk/KorvSdkAdaptor.h"
#include "share/ZkShareSelectionWidget.h"

void MeetingWindow::_initOtherSource()
{
    m_otherSource = new MeetingOtherSource(this);
    connect(m_otherSource, &MeetingOtherSource::sigChosen, this, [this](const shareOtherSourceMsg& choice) {
        onCloseShareSelectionWidget();
        if (!choice.sourceText.isEmpty())
            startShare();
    });
    connect(m_otherSource, &MeetingOtherSource::sigPreviewClosed, this, [this] { onCloseShare(0); });
}

void MeetingWindow::startShareOtherSource()
{
    QWidget* chooser =
        m_shareSelectionWidget && m_shareSelectionWidget->isVisible() ? m_shareSelectionWidget : nullptr;
    m_otherSource->openPicker(m_call.contentOnly, chooser);
}

void MeetingWindow::_closeOtherSourcePreview()
{
    // A source whose content stream never came up is not stopped by the
    // stop that follows: end its capture here, so the source does not run on.
    if (m_otherSource->closePreview() && !m_sdk->isContentSharing())
        m_sdk->stopContentCapture();
}
