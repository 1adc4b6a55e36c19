/*
 * Reads the text slots of an announcement and builds from them the address at which a tool's page
 * is opened. answerBase() and resultBase() pick the base, falling back on the previous
 * announcement, and pageAddress() adds the parameters and returns the address only if the SDK
 * adaptor accepts it as a service page. Both announcements are held by reference: a changed record
 * shows at the next call, and the records must outlive this object.
 */
#include "meeting/features/MeetingToolPage.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QUrl>

#include <limits>

using KorvSDK::ZkInteractiveToolEvent;

namespace {
QString toolEventText(const ZkInteractiveToolEvent& event, int index)
{
    // No range check is made, so index must be a slot the record has. The bytes are read as UTF-8
    // up to the first NUL.
    return QString::fromUtf8(event.texts[index].c_str());
}
} // namespace

MeetingToolPage::MeetingToolPage(const ZkInteractiveToolEvent& current, const ZkInteractiveToolEvent& previous)
    : _currentEvent(current)
    , _previousEvent(previous)
{
}

QString MeetingToolPage::pageUrl(const ZkInteractiveToolEvent& event)
{
    return toolEventText(event, 0);
}

QString MeetingToolPage::resultUrl(const ZkInteractiveToolEvent& event)
{
    return toolEventText(event, 1);
}

QString MeetingToolPage::questionnaireId(const ZkInteractiveToolEvent& event)
{
    return toolEventText(event, 2);
}

QString MeetingToolPage::meetingIdOf(const ZkInteractiveToolEvent& event)
{
    return toolEventText(event, 3);
}

QString MeetingToolPage::marker(const ZkInteractiveToolEvent& event)
{
    return toolEventText(event, 4);
}

QString MeetingToolPage::answerBase() const
{
    const QString current = pageUrl(_currentEvent);
    return current.isEmpty() ? pageUrl(_previousEvent) : current;
}

QString MeetingToolPage::resultBase() const
{
    const QString current = resultUrl(_currentEvent);
    return current.isEmpty() ? resultUrl(_previousEvent) : current;
}

QString MeetingToolPage::pageAddress(const QString& base, bool vote, double voteStartTime) const
{
    const QString id = questionnaireId(_currentEvent);
    // The arg() call with three values fills the places in one pass, so a percent sign followed by
    // a digit inside the base or the id is not taken for another place.
    QString address = QStringLiteral("%1?questionnaireId=%2&%3")
                          .arg(base, id, KorvSdkAdaptor::getInstance()->getQuizH5UrlParam());
    if (vote) {
        // A vote without a countdown sends the largest 64-bit number, which stands for no end.
        quint64 localEnd = std::numeric_limits<quint64>::max();
        // Start and length are in seconds and the page gets milliseconds: a start of 1000.5 with a
        // countdown of 60 gives 1060500.
        if (hasCountdown(_currentEvent))
            localEnd = quint64((double(countdownSeconds(_currentEvent)) + voteStartTime) * 1000.0);
        address += QStringLiteral("&localEndtime=") + QString::number(localEnd);
    }
    // Safe form: the address carries the account's key; a page of another
    // host named in an announcement would receive it.
    const QUrl url(address);
    if (!url.isValid() || !KorvSdkAdaptor::getInstance()->isServicePage(url)) {
        // Query and fragment are cut off before logging, which keeps the account's key out of the
        // log.
        UILogImpl("UI", 2, "%s refused a page that is no service page: %s", "_pageAddress",
                  qUtf8Printable(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString()));
        return QString();
    }
    return address;
}
