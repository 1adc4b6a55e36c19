/*
 * Puts interpretation dialogs, the host's caption and the live broadcast's page over the meeting
 * window, and hands language choices to the one shared adaptor. The adaptor's signals go to slots
 * of MeetingWindow, not straight to this controller. onTranslateStateChanged sorts a report into
 * assigned channel, interpreter, no interpretation or listener, and shows or drops widgets to
 * match. A confirmed interpreter dialog gives way to a language switch that feeds the adaptor
 * directly. A caption record is stored first and drawn from the stored copy. setLiveUrl has to
 * come before onLiveStateChanged, which does nothing until live mode is on.
 */
#include "meeting/controllers/MeetingInterpretationController.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkPeerText.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/SideBarWindow.h"
#include "meeting/SubtitleBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/TransLateAdapator.h"
#include "meeting/features/TranslationDialog.h"
#include "meeting/features/TranslatorDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

#include "video/ZkContainerWidget.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Pixels between the lower edge of the interpreter's language switch and the window's bottom edge.
constexpr int kSwitchAboveBottom = 76;
constexpr int kRefreshDelayMs = 500;

Translate::TransLateAdapator* interpretationState()
{
    return Translate::TransLateAdapator::getInstance();
}

// Hiding takes the widget off the screen at once, while deleteLater puts off its destruction until
// the event loop runs, so a slot started by the widget's own signal does not destroy its sender.
// Clearing the pointer makes a second call return early and lets the next use build a new widget.
template <typename T> void dropInterpretationWidget(QPointer<T>& widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
}
} // namespace

// Simultaneous interpretation.

void MeetingInterpretationController::_initInterpretation()
{
    Translate::TransLateAdapator* adaptor = interpretationState();
    // Other logins get no connection here, so adaptor reports do not reach the window by this way.
    // Call this once per window: a second call would connect again and run each slot twice per
    // signal.
    if (ConfigurationManager::isYolmLogin()) {
        connect(adaptor, &Translate::TransLateAdapator::sigTranslationChanged, &window(),
                &MeetingWindow::onTranslateStateChanged);
        connect(adaptor, &Translate::TransLateAdapator::sigTranslationConfig, &window(),
                &MeetingWindow::onTranslationConfigResult);
    }
}

// Null before the dialog is first shown and again after it was dropped, so callers must test it.
TranslationDialog* MeetingInterpretationController::translationDialog() const
{
    return m_translationDialog;
}

TranslatorDialog* MeetingInterpretationController::translatorDialog() const
{
    return m_translatorDialog;
}

TranslatePassView* MeetingInterpretationController::translatePassView() const
{
    return m_translatePassView;
}

void MeetingInterpretationController::showTranlateDialog()
{
    // Any earlier dialog is destroyed on the spot, so the new one starts without its state.
    // Because this is not a deferred deletion, the method must not run from a signal of the old
    // dialog.
    delete m_translationDialog;
    m_translationDialog = new TranslationDialog(&window());
    connect(m_translationDialog, &TranslationDialog::sigTranslateDialogClose, &window(),
            &MeetingWindow::onCloseTranslationDialog);
    m_translationDialog->show();
}

void MeetingInterpretationController::hideTranslationDialog()
{
    dropInterpretationWidget(m_translationDialog);
}

void MeetingInterpretationController::hideTranslatorDialog()
{
    dropInterpretationWidget(m_translatorDialog);
}

void MeetingInterpretationController::hideTranslatePassView()
{
    dropInterpretationWidget(m_translatePassView);
}

void MeetingInterpretationController::refreshTranslationDialog()
{
    // The delayed refresh may come when the dialog is already gone or hidden; then there is
    // nothing to redraw.
    if (m_translationDialog && m_translationDialog->isVisible())
        m_translationDialog->refreshTranslationDialog();
}

void MeetingInterpretationController::onConfigTranslationSuccess(int languageId, bool closeOriginal)
{
    hideTranslationDialog();
    interpretationState()->confirmTranslateSetting(languageId, closeOriginal, true);
}

// The order of the tests decides: state 2 wins whatever the ids say, then the interpreter's case,
// then the listener's. With two languages listed, ids 1 and 2 make the user an interpreter, ids 1
// and 0 a listener; with an empty list both end in the branch that switches interpretation off.
void MeetingInterpretationController::onTranslateStateChanged(const Translate::TranlationSource& source,
                                                              bool isTranslator)
{
    sdk()->log(QStringLiteral("onTranslateStateChanged11111"));
    // A content-only call leaves before any widget or adaptor setting is touched.
    if (call().contentOnly) {
        sdk()->log(QStringLiteral("onTranslateStateChanged222222"));
        return;
    }
    Translate::TransLateAdapator* adaptor = interpretationState();
    // The administrator chose the channel, so the interpreter's widgets go and a toast tells the
    // user. A languageId below 1 means the channel was turned off; otherwise the toast names it,
    // as in "The administrator has set French translation channel for you". An open listener's
    // dialog stays and is only refreshed.
    if (source.state == 2) {
        sdk()->log(QStringLiteral("onTranslateStateChanged333333"));
        hideTranslatePassView();
        hideTranslatorDialog();
        const bool chinese =
            ZkApplicationObserver::instance()->currentLanguage().toLower() == QLatin1String("zh_cn");
        QString text;
        if (source.languageId < 1)
            text = chinese ? QStringLiteral("管理员已为您关闭翻译通道")
                           : QStringLiteral("The administrator has turned off translation channel for you");
        else if (chinese)
            text = QStringLiteral("管理员已为您指定翻译通道为%1通道")
                       .arg(ZkPeerText::isolate(QString::fromStdString(source.languageNameZh)));
        else
            text = QStringLiteral("The administrator has set %1 translation channel for you")
                       .arg(ZkPeerText::isolate(QString::fromStdString(source.languageNameEn)));
        ZkToast::instance()->show(window().notifyWidget(), text);
        refreshTranslationDialog();
        return;
    }
    if (source.originalLanguageId >= 1 && source.translateLanguageId >= 1 && !source.languages.empty()) {
        sdk()->log(QStringLiteral("onTranslateStateChanged4444444"));
        hideTranslationDialog();
        window().meetingSettings()->setShowButton(MeetingSettings::Translate);
        window().meetingSettings()->closeSettingButton(MeetingSettings::Translate);
        // An existing dialog is reused, so repeated reports neither stack dialogs nor connect
        // sigSureTranslate again.
        if (!m_translatorDialog) {
            m_translatorDialog = new TranslatorDialog(window().notifyWidget());
            // Centred in the strip that holds it.
            const QWidget* strip = window().notifyWidget();
            m_translatorDialog->move(int((strip->width() - m_translatorDialog->width()) * 0.5),
                                     int((strip->height() - m_translatorDialog->height()) * 0.5));
            connect(m_translatorDialog, &TranslatorDialog::sigSureTranslate, &window(),
                    &MeetingWindow::onTranslatorSureConfig);
        }
        // When the flag is false the dialog is still made and filled below, but not shown here,
        // and the adaptor's interpreter setting stays as it was.
        if (isTranslator) {
            m_translatorDialog->show();
            adaptor->confirmTranslatorSetting(source.translateLanguageId);
        }
        m_translatorDialog->setData(source);
        return;
    }
    sdk()->log(QStringLiteral("onTranslateStateChanged5555555"));
    hideTranslatePassView();
    hideTranslatorDialog();
    // No languages means there is no interpretation to choose: the listener's dialog and the menu
    // entry go, and -1 clears the listener's channel.
    if (source.languages.empty()) {
        sdk()->log(QStringLiteral("onTranslateStateChanged777777"));
        hideTranslationDialog();
        if (MeetingSettings* menu = window().meetingSettings())
            menu->setHiddenButton(MeetingSettings::Translate);
        adaptor->confirmTranslateSetting(-1, false, true);
        adaptor->reset();
        // Without two valid ids the interpreter's channel is cleared too and the adaptor reset
        // fully. Ids 1 and 0 come here; ids 1 and 2 with an empty list keep the interpreter's
        // setting.
        if (source.originalLanguageId < 1 || source.translateLanguageId < 1) {
            UILogImpl("UI", 2, "%s", "onTranslateStateChanged9999999");
            adaptor->confirmTranslatorSetting(-1);
            adaptor->confirmTranslateSetting(-1, false, true);
            adaptor->resetAdaptor();
        } else {
            UILogImpl("UI", 2, "%s", "onTranslateStateChanged888888");
        }
        return;
    }
    sdk()->log(QStringLiteral("onTranslateStateChanged666666"));
    if (MeetingSettings* menu = window().meetingSettings()) {
        menu->setShowButton(MeetingSettings::Translate);
        menu->openSettingButton(MeetingSettings::Translate);
    }
    // Only a report that asks for a reset takes away the listener's chosen channel. Otherwise just
    // the interpreter's setting is cleared, since this user is no interpreter now.
    if (source.listenerReset) {
        adaptor->confirmTranslateSetting(-1, false, true);
        adaptor->reset();
    } else {
        adaptor->confirmTranslatorSetting(-1);
    }
    // The window is the timer's context, so a window destroyed within the half second cancels the
    // refresh.
    QTimer::singleShot(kRefreshDelayMs, &window(), &MeetingWindow::refreshTranslationDialog);
}

// Trades the dialog for the small language switch. Later changes on the switch go straight to the
// adaptor without passing through here; an existing switch only receives the new data and keeps
// its place.
void MeetingInterpretationController::onTranslatorSureConfig(const Translate::TranlationSource& source)
{
    hideTranslatorDialog();
    if (!m_translatePassView) {
        m_translatePassView = new TranslatePassView(&window());
        m_translatePassView->show();
        // The position is worked out from the switch's own width and height, so it follows show().
        _placeTranslatePassView();
        connect(m_translatePassView, &TranslatePassView::sigToLanguageIdChanged, interpretationState(),
                &Translate::TransLateAdapator::confirmTranslatorSetting);
    }
    m_translatePassView->setData(source);
}

void MeetingInterpretationController::_placeTranslatorDialog()
{
    if (!m_translatorDialog)
        return;
    // Centred in the window, whatever size it has now.
    MeetingWindow& meeting = window();
    const QPoint centred((meeting.width() - m_translatorDialog->width()) / 2,
                         (meeting.height() - m_translatorDialog->height()) / 2);
    // move() counts from the dialog's parent, while the centre was worked out in window
    // coordinates. In a 1200 by 800 window a 400 by 300 dialog belongs at (400, 250); if its
    // parent begins 50 pixels down, it is moved to (400, 200).
    m_translatorDialog->move(m_translatorDialog->parentWidget()->mapFrom(&meeting, centred));
}

void MeetingInterpretationController::_placeTranslatePassView()
{
    if (!m_translatePassView)
        return;
    // Over the middle of the strip, a fixed distance above the window's bottom edge.
    MeetingWindow& meeting = window();
    // With a strip 1000 wide, a window 700 high and a switch of 200 by 40, this gives x = 400 and
    // y = 700 - 40 - 76 = 584.
    m_translatePassView->move((meeting.notifyWidget()->width() - m_translatePassView->width()) / 2,
                              meeting.height() - m_translatePassView->height() - kSwitchAboveBottom);
}

void MeetingInterpretationController::onTranslationConfigResult(bool success)
{
    if (success)
        return;
    ZkToast::instance()->show(window().notifyWidget(), MeetingWindow::tr("该翻译通道已失效，请重新选择"));
}

// The host's caption, kept from the service's record and drawn by the
// caption bar across the video area.

void MeetingInterpretationController::_initCaption()
{
    if (m_subtitleBar)
        return;
    MeetingNotifyWidget* strip = window().notifyWidget();
    m_subtitleBar = new SubtitleBar(strip);
    m_subtitleBar->setObjectName(QStringLiteral("SubtitleBar"));
    // Keeps the notices in front of the caption where the two overlap.
    m_subtitleBar->stackUnder(strip->getNoticeWidget());
    m_subtitleBar->move(0, 0);
    m_subtitleBar->hide();
}

void MeetingInterpretationController::_startCaption()
{
    _initCaption();
    // The bar lies on the strip, which covers the video area exactly.
    m_subtitleBar->startSubtitle(m_caption.location, m_caption.scroll, m_caption.size,
                                 ui()->video_holder->width(), ui()->video_holder->height(), m_caption.text,
                                 m_caption.background, m_caption.content, QPoint());
}

void MeetingInterpretationController::_resetForAnotherCall()
{
    interpretationState()->resetAdaptor();
    hideTranslationDialog();
    hideTranslatorDialog();
    hideTranslatePassView();
}

void MeetingInterpretationController::_clearCaption()
{
    // Emptying the record as well keeps a later _startCaption from drawing the old meeting's text.
    m_caption = MeetingConfState::Caption();
    if (!m_subtitleBar)
        return;
    m_subtitleBar->close();
    m_subtitleBar->deleteLater();
    m_subtitleBar = nullptr;
}

void MeetingInterpretationController::onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption)
{
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_StaMsgCallback, QStringLiteral("subtitle"));
    UILogImpl("UI", 2, "%s actionstr=%s scroll=%d content=%s %s %s", "onConfCaptionChanged",
              caption.text1.c_str(), int(caption.flag), caption.text2.c_str(), caption.text7.c_str(),
              caption.text3.c_str());
    m_caption = MeetingConfState::caption(caption);
    // A caption switched off only hides the bar, which stays ready for the next one. The record is
    // stored either way, so caption() gives the latest state.
    if (!m_caption.shown) {
        if (m_subtitleBar)
            m_subtitleBar->hide();
        return;
    }
    if (!m_subtitleBar)
        window().subinit();
    _startCaption();
}

// The live broadcast.

void MeetingInterpretationController::setLiveUrl(const QString& url)
{
    MeetingWindow& meeting = window();
    // Run this once per window: every call adds another button and another page.
    m_liveMode = true;
    meeting.setFramelessAttributes(meeting.framelessAttributes() | ZkFL::WMFullScreenHasBorder);
    meeting.toolBarController()->setIsLive(true);
    auto* button = new QPushButton(&meeting);
    m_liveExitButton = button;
    button->resize(50, 26);
    QFont font = button->font();
    font.setPointSize(10);
    button->setFont(font);
    button->setText(MeetingWindow::tr("退出直播"));
    button->adjustSize();
    button->setStyleSheet(QStringLiteral("QPushButton{color:white;background-color:rgb(207, 85, 88);"
                                         "border-radius:3px;padding: 6px 5px 6px 5px;}"));
    // The click takes this same route whatever the button says; onLiveStateChanged alters only the
    // text.
    connect(button, &QPushButton::clicked, this, [this] { concerns().leaveCheckingRecording(false); });
    QLayout* bottomLayout = ui()->bottom_bar->layout();
    bottomLayout->setContentsMargins(0, 0, 10, 0);
    bottomLayout->addWidget(button);
    // The size comes first because centring depends on it.
    meeting.resize(1320, 628);
    meeting.moveToScreenCenter(meeting.screen());
    QWidget* sideBar = ui()->wgt_sidebar;
    // The page takes 360 of the 1320 pixels just set, leaving at most 960 beside it.
    sideBar->setFixedWidth(360);
    m_sideBarWindow = new SideBarWindow(sideBar);
    m_sideBarWindow->loadUrl(url);
    sideBar->layout()->addWidget(m_sideBarWindow);
    m_sideBarWindow->show();
    if (auto* container = static_cast<ZkContainerWidget*>(ZkContainerWidget::get(&meeting)))
        container->setContainerAttribute(ZkCW::FollowWindowMinimized, true);
}

QPushButton* MeetingInterpretationController::liveExitButton() const
{
    return m_liveExitButton;
}

void MeetingInterpretationController::onLiveStateChanged(const QString& callUri)
{
    // Outside live mode there is no exit button to relabel, so this test also guards the pointer
    // below.
    if (!m_liveMode)
        return;
    // The user runs the broadcast when its URI equals their own call URI; the button then offers
    // to end it instead of leaving it.
    m_liveOwner = callUri == sdk()->getCallUri();
    m_liveExitButton->setText(m_liveOwner ? MeetingWindow::tr("结束直播") : MeetingWindow::tr("退出直播"));
}
