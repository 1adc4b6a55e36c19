/*
 * Forwards interpretation, caption and live events from the window to the interpretation
 * controller reached through m_concerns. The window keeps no state of its own here: each method
 * makes one call and returns. m_concerns must therefore exist before a signal or caller can reach
 * these methods.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingInterpretationController.h"

// Interpretation, the caption and the live broadcast: the window's side,
// handed to its interpretation controller.







void MeetingWindow::showTranlateDialog()
{
    m_concerns->interpretation().showTranlateDialog();
}

// The dialog's own close takes the same path as hideTranslationDialog(), so both ways of closing
// end in the same controller call.
void MeetingWindow::onCloseTranslationDialog()
{
    m_concerns->interpretation().hideTranslationDialog();
}

void MeetingWindow::hideTranslationDialog()
{
    m_concerns->interpretation().hideTranslationDialog();
}

void MeetingWindow::hideTranslatorDialog()
{
    m_concerns->interpretation().hideTranslatorDialog();
}

void MeetingWindow::hideTranslatePassView()
{
    m_concerns->interpretation().hideTranslatePassView();
}

void MeetingWindow::refreshTranslationDialog()
{
    m_concerns->interpretation().refreshTranslationDialog();
}

void MeetingWindow::onConfigTranslationSuccess(int languageId, bool closeOriginal)
{
    m_concerns->interpretation().onConfigTranslationSuccess(languageId, closeOriginal);
}

// The role travels with the source, so the controller gets both in one call and need not ask the
// window for either.
void MeetingWindow::onTranslateStateChanged(const Translate::TranlationSource& source, bool isTranslator)
{
    m_concerns->interpretation().onTranslateStateChanged(source, isTranslator);
}

void MeetingWindow::onTranslatorSureConfig(const Translate::TranlationSource& source)
{
    m_concerns->interpretation().onTranslatorSureConfig(source);
}



void MeetingWindow::onTranslationConfigResult(bool success)
{
    m_concerns->interpretation().onTranslationConfigResult(success);
}



void MeetingWindow::onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption)
{
    m_concerns->interpretation().onConfCaptionChanged(caption);
}



void MeetingWindow::setLiveUrl(const QString& url)
{
    m_concerns->interpretation().setLiveUrl(url);
}

// Of the four arguments only the call URI goes on; a rule that needs one of the others has to
// widen the controller's method first.
void MeetingWindow::onLiveStateChanged(int, bool, const QString&, const QString& callUri)
{
    m_concerns->interpretation().onLiveStateChanged(callUri);
}




