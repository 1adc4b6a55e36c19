#pragma once

#include "meeting/MeetingConfState.h"
#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkForward.h"
#include "sdk/ZkTranslationSource.h"

#include <QPointer>
#include <QString>

class QPushButton;
class SideBarWindow;
class SubtitleBar;
class TranslatePassView;
class TranslationDialog;
class TranslatorDialog;

// What is laid over the meeting for its audience: simultaneous
// interpretation, the host's caption and the live broadcast's page.
class MeetingInterpretationController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    // Simultaneous interpretation: the listener's dialog, the interpreter's
    // dialog and language switch, and the more menu's entry.
    void _initInterpretation();
    TranslationDialog* translationDialog() const;
    TranslatorDialog* translatorDialog() const;
    TranslatePassView* translatePassView() const;
    void hideTranslationDialog();
    void hideTranslatorDialog();
    void hideTranslatePassView();
    // Another call: the adaptor starts afresh and its dialogs hide.
    void _resetForAnotherCall();
    void refreshTranslationDialog();
    void showTranlateDialog();
    void onTranslateStateChanged(const Translate::TranlationSource& source, bool isTranslator);
    void onConfigTranslationSuccess(int languageId, bool closeOriginal);
    void onTranslationConfigResult(bool success);
    void onTranslatorSureConfig(const Translate::TranlationSource& source);
    void _placeTranslatorDialog();
    void _placeTranslatePassView();

    // The host's caption over the video.
    void _initCaption();
    void _startCaption();
    void onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption);
    // Another call: the old meeting's caption goes with its bar.
    void _clearCaption();
    MeetingConfState::Caption caption() const { return m_caption; }
    SubtitleBar* subtitleBar() const { return m_subtitleBar; }

    // The live broadcast: its exit button, its page beside the call and who runs it.
    void setLiveUrl(const QString& url);
    void onLiveStateChanged(const QString& callUri);
    bool isLiveMode() const { return m_liveMode; }
    QPushButton* liveExitButton() const;
    SideBarWindow* sideBarWindow() const { return m_sideBarWindow; }

private:
    QPointer<TranslationDialog> m_translationDialog;
    QPointer<TranslatorDialog> m_translatorDialog;
    QPointer<TranslatePassView> m_translatePassView;

    MeetingConfState::Caption m_caption;
    SubtitleBar* m_subtitleBar = nullptr;

    bool m_liveMode = false;
    bool m_liveOwner = false;
    QPointer<QPushButton> m_liveExitButton;
    SideBarWindow* m_sideBarWindow = nullptr;
};
