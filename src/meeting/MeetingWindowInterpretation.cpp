#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingInterpretationController.h"

// Interpretation, the caption and the live broadcast: the window's side,
// handed to its interpretation controller.

void MeetingWindow::_initInterpretation()
{
    m_interpretationController->_initInterpretation();
}

TranslationDialog* MeetingWindow::translationDialog() const
{
    return m_interpretationController->translationDialog();
}

TranslatorDialog* MeetingWindow::translatorDialog() const
{
    return m_interpretationController->translatorDialog();
}

TranslatePassView* MeetingWindow::translatePassView() const
{
    return m_interpretationController->translatePassView();
}

bool MeetingWindow::isTranslateEntryShown() const
{
    return m_interpretationController->isTranslateEntryShown();
}

bool MeetingWindow::isTranslateEntryEnabled() const
{
    return m_interpretationController->isTranslateEntryEnabled();
}

void MeetingWindow::showTranlateDialog()
{
    m_interpretationController->showTranlateDialog();
}

void MeetingWindow::onCloseTranslationDialog()
{
    m_interpretationController->hideTranslationDialog();
}

void MeetingWindow::hideTranslationDialog()
{
    m_interpretationController->hideTranslationDialog();
}

void MeetingWindow::hideTranslatorDialog()
{
    m_interpretationController->hideTranslatorDialog();
}

void MeetingWindow::hideTranslatePassView()
{
    m_interpretationController->hideTranslatePassView();
}

void MeetingWindow::refreshTranslationDialog()
{
    m_interpretationController->refreshTranslationDialog();
}

void MeetingWindow::onConfigTranslationSuccess(int languageId, bool closeOriginal)
{
    m_interpretationController->onConfigTranslationSuccess(languageId, closeOriginal);
}

void MeetingWindow::onTranslateStateChanged(const Translate::TranlationSource& source, bool isTranslator)
{
    m_interpretationController->onTranslateStateChanged(source, isTranslator);
}

void MeetingWindow::onTranslatorSureConfig(const Translate::TranlationSource& source)
{
    m_interpretationController->onTranslatorSureConfig(source);
}

void MeetingWindow::_placeTranslatorDialog()
{
    m_interpretationController->_placeTranslatorDialog();
}

void MeetingWindow::_placeTranslatePassView()
{
    m_interpretationController->_placeTranslatePassView();
}

void MeetingWindow::onTranslationConfigResult(bool success)
{
    m_interpretationController->onTranslationConfigResult(success);
}

void MeetingWindow::_initCaption()
{
    m_interpretationController->_initCaption();
}

void MeetingWindow::_startCaption()
{
    m_interpretationController->_startCaption();
}

void MeetingWindow::onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption)
{
    m_interpretationController->onConfCaptionChanged(caption);
}

MeetingConfState::Caption MeetingWindow::caption() const
{
    return m_interpretationController->caption();
}

SubtitleBar* MeetingWindow::subtitleBar() const
{
    return m_interpretationController->subtitleBar();
}

void MeetingWindow::setLiveUrl(const QString& url)
{
    m_interpretationController->setLiveUrl(url);
}

void MeetingWindow::onLiveStateChanged(int, bool, const QString&, const QString& callUri)
{
    m_interpretationController->onLiveStateChanged(callUri);
}

bool MeetingWindow::isLiveMode() const
{
    return m_interpretationController->isLiveMode();
}

QPushButton* MeetingWindow::liveExitButton() const
{
    return m_interpretationController->liveExitButton();
}

SideBarWindow* MeetingWindow::sideBarWindow() const
{
    return m_interpretationController->sideBarWindow();
}
