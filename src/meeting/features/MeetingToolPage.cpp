#include "meeting/features/MeetingToolPage.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QUrl>

#include <limits>

using KorvSDK::ZkInteractiveToolEvent;

namespace {
QString toolEventText(const ZkInteractiveToolEvent& event, int index)
{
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
    QUrl url(base, QUrl::StrictMode);
    // Appended to a query the page address may have; the parameters come encoded already.
    QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QStringLiteral("questionnaireId=") +
             QString::fromLatin1(QUrl::toPercentEncoding(questionnaireId(_currentEvent))) + QLatin1Char('&') +
             KorvSdkAdaptor::getInstance()->getQuizH5UrlParam();
    if (vote) {
        quint64 localEnd = std::numeric_limits<quint64>::max();
        if (hasCountdown(_currentEvent))
            localEnd = quint64((double(countdownSeconds(_currentEvent)) + voteStartTime) * 1000.0);
        query += QStringLiteral("&localEndtime=") + QString::number(localEnd);
    }
    url.setQuery(query, QUrl::TolerantMode);
    // The address carries the account's key: only the service's own pages get it.
    if (!url.isValid() || !KorvSdkAdaptor::getInstance()->isServicePage(url)) {
        UILogImpl("UI", 2, "%s refused a page that is no service page: %s", "_pageAddress",
                  qUtf8Printable(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString()));
        return QString();
    }
    return url.toString(QUrl::FullyEncoded);
}
