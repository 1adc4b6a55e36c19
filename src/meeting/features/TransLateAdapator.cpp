/*
 * Stands between the SDK and the windows for a meeting's interpretation. Messages arrive through
 * the slots, are stored and then passed on as signals; choices leave through the confirm, handle
 * and refresh methods. A listener's choice has two parts: confirmTranslateSetting() sends it to
 * the service, and the channel opens either at once or when onConfigLanguageResult() gets a good
 * answer. closeOriginal ties these together: messages, choices and meeting settings write it, and
 * opening or refreshing the listener's channel reads it.
 */
#include "meeting/features/TransLateAdapator.h"

#include "app/QtJson.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QVariantMap>

namespace Translate {

namespace {
// The QPointer turns null by itself when the widget is destroyed, so getInstance() never hands out
// a dangling pointer. The function gives the quit handler access to the same pointer.
QPointer<TransLateAdapator>& holder()
{
    static QPointer<TransLateAdapator> adaptor;
    return adaptor;
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}
} // namespace

TransLateAdapator* TransLateAdapator::getInstance()
{
    // The lock covers the check and the creation, so two callers cannot create two objects. As the
    // object is a widget, the first call has to come from the GUI thread.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    QPointer<TransLateAdapator>& adaptor = holder();
    if (!adaptor) {
        adaptor = new TransLateAdapator();
        // Fault mended: a widget destroyed at the process's end outlives the
        // application object and crashes there; it goes when the application quits.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete holder().data(); });
    }
    return adaptor;
}

TransLateAdapator::TransLateAdapator()
    : QWidget(nullptr)
{
    // A queued connection can copy only arguments of registered types, so the types are registered
    // before the connections are made.
    qRegisterMetaType<TranlationSource>("TranlationSource");
    qRegisterMetaType<KorvSDK::ZkTranlationSource>("ZkTranlationSource");
    qRegisterMetaType<std::string>("std::string");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigTranslatioWSMessageRecieved, this, &TransLateAdapator::dealWsMsg);
    connect(sdk, &KorvSdkAdaptor::sigMicStatusChangd, this, &TransLateAdapator::micStatusChanged);
    connect(sdk, &KorvSdkAdaptor::sigOnMeetingTranslateChanged, this, &TransLateAdapator::onMeetingTranslateChanged);
}

void TransLateAdapator::onConfigLanguageResult(int code, const QString& data)
{
    if (code != 0 || data.isEmpty()) {
        emit sigTranslationConfig(false);
        return;
    }
    // Text that does not parse to an object gives an empty map, which then fails the test for
    // "code".
    const QVariantMap answer = QtJson::parse(data).toMap();
    // Fault mended: a text without "code" would read as code 0 and report a failure as success.
    if (!answer.contains(QStringLiteral("code")) || answer.value(QStringLiteral("code")).toInt() != 0) {
        emit sigTranslationConfig(false);
        return;
    }
    const int languageId = answer.value(QStringLiteral("data")).toMap().value(QStringLiteral("languageId")).toInt();
    // Success is announced before the channel is opened. The opening uses closeOriginal as
    // confirmTranslateSetting() left it.
    emit sigTranslationConfig(true);
    handleParticipantTransSettings(languageId);
}

int TransLateAdapator::getLastLanguageId()
{
    return KorvSdkAdaptor::getInstance()->getLastLanguageId();
}

QString TransLateAdapator::getImageName(const Language& language)
{
    // Matching ignores case, so "Japanese" gives "janpan1". TranslateItemView::iconName() returns
    // the same names, so a renamed icon has to be changed in both places.
    static const char* const kIcons[][2] = {
        {"chinese", "china1"}, {"english", "us1"},    {"japanese", "janpan1"}, {"arabic", "arab2"},
        {"french", "france1"}, {"korean", "korea1"},  {"german", "germany"},   {"italian", "italy1"},
        {"russian", "russia2"}, {"spanish", "spanish3"},
    };
    const QString name = text(language.englishName).toLower();
    for (const auto& icon : kIcons) {
        if (name == QLatin1String(icon[0]))
            return QLatin1String(icon[1]);
    }
    return QString();
}

void TransLateAdapator::dealWsMsg(const TranlationSource& msg)
{
    // Stored before the signal goes out, so a receiver that calls getTranslation() gets this
    // message and not the one before.
    translation = msg;
    translation.valid = true;
    closeOriginal = !translation.originalEnable;
    // In this state the message's own language is sent back to the service as the choice. openNow
    // is false, so the channel is not opened here.
    if (translation.state == 2)
        confirmTranslateSetting(translation.languageId, !translation.originalEnable, false);
    emit sigTranslationChanged(translation, translation.isTranslator);
}

void TransLateAdapator::confirmTranslateSetting(int languageId, bool closeOriginal, bool openNow)
{
    // Stored first because handleParticipantTransSettings() reads the field, not this parameter.
    this->closeOriginal = closeOriginal;
    QVariantMap choice;
    choice.insert(QStringLiteral("meetingId"), QString::fromUtf8(callState.text9.c_str()));
    choice.insert(QStringLiteral("confNo"), QString::fromUtf8(callState.text13.c_str()));
    // The service is told the opposite of the field: closeOriginal true is sent as originalEnable
    // false.
    choice.insert(QStringLiteral("originalEnable"), !closeOriginal);
    choice.insert(QStringLiteral("languageId"), languageId);
    // The byte arrays are named variables so that the pointers from constData() stay valid
    // throughout the SDK call.
    const QByteArray json = QtJson::serialize(choice);
    const QByteArray confNo = QByteArray(callState.text13.c_str());
    const QByteArray meetingId = QByteArray(callState.text9.c_str());
    KorvSdkAdaptor::getInstance()->sendTranslationLanguageConfig(confNo.constData(), "", meetingId.constData(),
                                                                 json.constData());
    if (openNow)
        handleParticipantTransSettings(languageId);
}

void TransLateAdapator::handleParticipantTransSettings(int languageId)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // The microphone state is read at the moment of opening, as the SDK takes it together with the
    // channel.
    const bool muted = sdk->isMicMuted();
    sdk->openLanguageChannel(languageId, "", muted, closeOriginal);
}

void TransLateAdapator::confirmTranslatorSetting(int languageId)
{
    handleTranslatorSettings(languageId);
}

void TransLateAdapator::handleTranslatorSettings(int languageId)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const bool muted = sdk->isMicMuted();
    sdk->openLanguageTranslatorChanel(languageId, "", muted);
}

void TransLateAdapator::refreshTranlationSetting(bool mute)
{
    KorvSdkAdaptor::getInstance()->refeshTranslateConfig(mute, closeOriginal);
}

void TransLateAdapator::refreshTranslatorSetting(bool mute)
{
    KorvSdkAdaptor::getInstance()->refreshTranslatorConfig(mute);
}

void TransLateAdapator::setAudioCompressLimit(float limit)
{
    // Kept as well as sent, because the dialog sets its slider from getlimit() when it is built.
    this->limit = limit;
    KorvSdkAdaptor::getInstance()->setAudioCompressLimit(0, limit);
}

void TransLateAdapator::micStatusChanged(bool mute)
{
    // The role in the stored message decides which of the two SDK settings follows the microphone.
    if (translation.isTranslator)
        refreshTranslatorSetting(mute);
    else
        refreshTranlationSetting(mute);
}

void TransLateAdapator::onMeetingTranslateChanged(bool originalEnable, bool disable)
{
    // No SDK call is made here; the new value goes along the next time the listener's channel is
    // opened or refreshed.
    closeOriginal = !originalEnable;
    disableConfigOriginalChannel = disable;
    emit sigTranslationConfMngmStatus(originalEnable, disable);
}

void TransLateAdapator::reset()
{
    // The lock on the original channel is left as it is; resetAdaptor() lifts that too.
    closeOriginal = false;
    KorvSdkAdaptor::getInstance()->resetLanguageChannel(false);
    limit = 0.5f;
}

void TransLateAdapator::resetAdaptor()
{
    disableConfigOriginalChannel = false;
    closeOriginal = false;
    KorvSdkAdaptor::getInstance()->resetLanguageChannel(true);
    // Only these two marks of the message are cleared; its other fields, the language list among
    // them, stay until the next message.
    translation.valid = false;
    translation.isTranslator = false;
    limit = 0.5f;
}

} // namespace Translate
