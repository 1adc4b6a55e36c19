#pragma once

#include "share/ShareOtherSourceSelect.h"

#include <QObject>
#include <QPointer>

class ShareOtherSourceVideo;

// The meeting window's other video source: the picker it opens from the share
// chooser, the last choice, and the preview shown while that source is shared.
// Both windows are top-level windows of their own and end with the meeting.
class MeetingOtherSource : public QObject
{
    Q_OBJECT

public:
    explicit MeetingOtherSource(QObject* parent);
    ~MeetingOtherSource() override;

    // A new picker in place of an earlier one, above `over` (the share chooser
    // it was opened from, else every window of the client); its choice comes
    // as sigChosen.
    ShareOtherSourceSelect* openPicker(bool shareOnly, QWidget* over = nullptr);
    ShareOtherSourceSelect* picker() const { return m_picker; }
    const shareOtherSourceMsg& choice() const { return m_choice; }

    // Starts capturing the chosen source into the content stream and shows its
    // preview; false (nothing started) without a usable choice.
    bool startCapture();
    ShareOtherSourceVideo* preview() const;
    // Clears, closes and deletes the preview as the share stops; false when there was none.
    bool closePreview();
    // Releases, closes and deletes the preview as the meeting window comes
    // back from the floating window; false when there was none.
    bool releasePreview();

signals:
    void sigChosen(const shareOtherSourceMsg& choice);
    // The user closed the preview: the share is to stop.
    void sigPreviewClosed();

private:
    QPointer<ShareOtherSourceSelect> m_picker;
    QPointer<ShareOtherSourceVideo> m_preview;
    shareOtherSourceMsg m_choice;
};
