#include "meeting/MeetingWindow.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkPeerText.h"
#include "meeting/features/TransLateAdapator.h"
#include "meeting/features/TranslationDialog.h"
#include "meeting/features/TranslatorDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkToast.h"

#include <QTimer>

// Simultaneous interpretation: the listener's dialog, the interpreter's
// dialog and language switch, and the more menu's entry.

namespace {
constexpr int kSwitchAboveBottom = 76;
constexpr int kRefreshDelayMs = 500;

Translate::TransLateAdapator* interpretationState()
{
    return Translate::TransLateAdapator::getInstance();
}

template <typename T> void dropInterpretationWidget(QPointer<T>& widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
}
} // namespace

void MeetingWindow::_initInterpretation()
{
    Translate::TransLateAdapator* adaptor = interpretationState();
    // The adaptor's meeting id and number go with every listener's choice.
    connect(m_sdk, &KorvSdkAdaptor::sigConfStateChanged, adaptor, &Translate::TransLateAdapator::setCallState);
    if (ConfigurationManager::isYolmLogin()) {
        connect(adaptor, &Translate::TransLateAdapator::sigTranslationChanged, this,
                &MeetingWindow::onTranslateStateChanged);
        connect(adaptor, &Translate::TransLateAdapator::sigTranslationConfig, this,
                &MeetingWindow::onTranslationConfigResult);
    }
    connect(this, &MeetingWindow::sigAcceptedCall, this, [this] {
        hideTranslationDialog();
        hideTranslatorDialog();
        hideTranslatePassView();
        interpretationState()->resetAdaptor();
    });
    connect(this, &QObject::destroyed, adaptor, [adaptor] { adaptor->resetAdaptor(); });
}

TranslationDialog* MeetingWindow::translationDialog() const
{
    return m_translationDialog;
}

TranslatorDialog* MeetingWindow::translatorDialog() const
{
    return m_translatorDialog;
}

TranslatePassView* MeetingWindow::translatePassView() const
{
    return m_translatePassView;
}

void MeetingWindow::_setTranslateEntry(bool shown, bool enabled)
{
    m_translateEntryShown = shown;
    m_translateEntryEnabled = enabled;
    emit sigTranslateEntryChanged(shown, enabled);
}

void MeetingWindow::showTranlateDialog()
{
    delete m_translationDialog;
    m_translationDialog = new TranslationDialog(this);
    m_translationDialog->setObjectName(QStringLiteral("TranslationDialog"));
    connect(m_translationDialog, &TranslationDialog::sigTranslateDialogClose, this,
            &MeetingWindow::onCloseTranslationDialog);
    m_translationDialog->show();
    m_translationDialog->raise();
}

void MeetingWindow::onCloseTranslationDialog()
{
    hideTranslationDialog();
}

void MeetingWindow::hideTranslationDialog()
{
    dropInterpretationWidget(m_translationDialog);
}

void MeetingWindow::hideTranslatorDialog()
{
    dropInterpretationWidget(m_translatorDialog);
}

void MeetingWindow::hideTranslatePassView()
{
    dropInterpretationWidget(m_translatePassView);
}

void MeetingWindow::refreshTranslationDialog()
{
    if (m_translationDialog && m_translationDialog->isVisible())
        m_translationDialog->refreshTranslationDialog();
}

void MeetingWindow::onConfigTranslationSuccess(int languageId, bool closeOriginal)
{
    hideTranslationDialog();
    interpretationState()->confirmTranslateSetting(languageId, closeOriginal, true);
}

void MeetingWindow::onTranslateStateChanged(const Translate::TranlationSource& source, bool isTranslator)
{
    m_sdk->log(QStringLiteral("onTranslateStateChanged11111"));
    if (m_call.contentOnly) {
        m_sdk->log(QStringLiteral("onTranslateStateChanged222222"));
        return;
    }
    Translate::TransLateAdapator* adaptor = interpretationState();
    if (source.state == 2) {
        m_sdk->log(QStringLiteral("onTranslateStateChanged333333"));
        hideTranslatePassView();
        hideTranslatorDialog();
        const bool chinese = ZkApplicationObserver::instance()->currentLanguage().toLower() == QLatin1String("zh_cn");
        QString text;
        if (source.languageId < 1)
            text = chinese ? QStringLiteral("管理员已为您关闭翻译通道")
                           : QStringLiteral("The administrator has turned off translation channel for you");
        else if (chinese)
            text = QStringLiteral("管理员已为您指定翻译通道为%1通道").arg(ZkPeerText::name(QString::fromStdString(source.languageNameZh)));
        else
            text = QStringLiteral("The administrator has set %1 translation channel for you")
                       .arg(ZkPeerText::name(QString::fromStdString(source.languageNameEn)));
        ZkToast::instance()->show(m_notifyWidget, text);
        refreshTranslationDialog();
        return;
    }
    if (source.originalLanguageId >= 1 && source.translateLanguageId >= 1 && !source.languages.empty()) {
        m_sdk->log(QStringLiteral("onTranslateStateChanged4444444"));
        hideTranslationDialog();
        _setTranslateEntry(true, false);
        if (!m_translatorDialog) {
            m_translatorDialog = new TranslatorDialog(m_notifyWidget);
            m_translatorDialog->setObjectName(QStringLiteral("TranslatorDialog"));
            _placeTranslatorDialog();
            connect(m_translatorDialog, &TranslatorDialog::sigSureTranslate, this,
                    &MeetingWindow::onTranslatorSureConfig);
        }
        if (isTranslator) {
            m_translatorDialog->show();
            adaptor->confirmTranslatorSetting(source.translateLanguageId);
        }
        m_translatorDialog->setData(source);
        return;
    }
    m_sdk->log(QStringLiteral("onTranslateStateChanged5555555"));
    hideTranslatePassView();
    hideTranslatorDialog();
    if (source.languages.empty()) {
        m_sdk->log(QStringLiteral("onTranslateStateChanged777777"));
        hideTranslationDialog();
        _setTranslateEntry(false, m_translateEntryEnabled);
        adaptor->confirmTranslateSetting(-1, false, true);
        adaptor->reset();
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
    m_sdk->log(QStringLiteral("onTranslateStateChanged666666"));
    _setTranslateEntry(true, true);
    if (source.listenerReset) {
        adaptor->confirmTranslateSetting(-1, false, true);
        adaptor->reset();
    } else {
        adaptor->confirmTranslatorSetting(-1);
    }
    QTimer::singleShot(kRefreshDelayMs, this, &MeetingWindow::refreshTranslationDialog);
}

void MeetingWindow::onTranslatorSureConfig(const Translate::TranlationSource& source)
{
    hideTranslatorDialog();
    if (!m_translatePassView) {
        m_translatePassView = new TranslatePassView(this);
        m_translatePassView->setObjectName(QStringLiteral("TranslatePassView"));
        m_translatePassView->show();
        _placeTranslatePassView();
        connect(m_translatePassView, &TranslatePassView::sigToLanguageIdChanged, interpretationState(),
                &Translate::TransLateAdapator::confirmTranslatorSetting);
    }
    m_translatePassView->setData(source);
}

void MeetingWindow::_placeTranslatorDialog()
{
    if (!m_translatorDialog)
        return;
    // Centred in the window, whatever size it has now.
    const QPoint centred((width() - m_translatorDialog->width()) / 2, (height() - m_translatorDialog->height()) / 2);
    m_translatorDialog->move(m_translatorDialog->parentWidget()->mapFrom(this, centred));
}

void MeetingWindow::_placeTranslatePassView()
{
    if (!m_translatePassView)
        return;
    // Over the middle of the strip, a fixed distance above the window's bottom edge.
    const int stripLeft = m_notifyWidget->mapTo(this, QPoint(0, 0)).x();
    m_translatePassView->move(stripLeft + (m_notifyWidget->width() - m_translatePassView->width()) / 2,
                              height() - m_translatePassView->height() - kSwitchAboveBottom);
}

void MeetingWindow::onTranslationConfigResult(bool success)
{
    if (success)
        return;
    UILogImpl("UI", 2, "%s, the chosen channel was refused", "onTranslationConfigResult");
    ZkToast::instance()->show(m_notifyWidget, tr("该翻译通道已失效，请重新选择"));
}
