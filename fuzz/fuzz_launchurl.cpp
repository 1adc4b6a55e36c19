// Feeds arbitrary text to the launch-URL parser and checks what every wake-up
// event promises: an event exactly for the two launch schemes, a plain wake-up
// that carries nothing, copies equal to the original, and the masking of the
// launch text for the log leaving texts without items alone.

#include "app/ZkAwakeEvent.h"
#include "app/ZkLaunchTextMask.h"
#include "app/ZkSchemeHandler.h"

#include <QByteArray>
#include <QMetaProperty>
#include <QScopedPointer>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isLaunchScheme(const QString& text)
{
    const QString scheme = QUrl(text, QUrl::TolerantMode).scheme();
    return scheme == ZkSchemeHandler::ZkScheme_Protocol_Public ||
           scheme == ZkSchemeHandler::ZkScheme_Protocol_Private;
}

bool carriesNothing(const ZkAwakeEvent& event)
{
    const QMetaObject* meta = event.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(&event);
        if (value.type() == QVariant::Bool ? value.toBool() : !value.toString().isEmpty())
            return false;
    }
    return !event.autoAudioValid() && !event.autoVideoValid();
}

bool sameFields(const ZkAwakeEvent& one, const ZkAwakeEvent& other)
{
    const QMetaObject* meta = one.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (meta->property(i).read(&one) != meta->property(i).read(&other))
            return false;
    }
    return one.awakeType() == other.awakeType() && one.autoAudioValid() == other.autoAudioValid() &&
           one.autoVideoValid() == other.autoVideoValid();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    QScopedPointer<ZkAwakeEvent> event(ZkSchemeHandler::dealWithUrl(text));
    check(event.isNull() == !isLaunchScheme(text));
    if (event) {
        const ZkAwakeType kind = event->awakeType();
        check(kind == ZkAwakeTypeActivate || kind == ZkAwakeTypeJoinMeeting || kind == ZkAwakeTypeWXLocal ||
              kind == ZkAwakeTypeThirdAuth);
        check(static_cast<QEvent*>(event.data())->type() == QEvent::Type(ZkEventTypeAwake));
        if (kind == ZkAwakeTypeActivate)
            check(carriesNothing(*event));
        // A sign-on answer carries its code and nothing that joins or moves the client.
        if (kind == ZkAwakeTypeThirdAuth)
            check(event->number().isEmpty() && event->accessServer().isEmpty() && event->loginToken().isEmpty() &&
                  event->externalId().isEmpty() && event->param().isEmpty());
        // Only a parameter object names a topic, and only "wxworklocal" applies one.
        if (kind != ZkAwakeTypeWXLocal)
            check(event->topic().isEmpty());
        check(event->valid() == !event->number().isEmpty());
        if (!event->userToken().isEmpty())
            check(event->loginToken() == event->userToken());

        QScopedPointer<ZkAwakeEvent> copy(event->copy());
        check(sameFields(*event, *copy));
    }

    const QString masked = ZkLaunchTextMask::mask(text);
    if (!text.contains(QLatin1Char('?')) && !text.contains(QLatin1Char('#')))
        check(masked == text);
    return 0;
}
