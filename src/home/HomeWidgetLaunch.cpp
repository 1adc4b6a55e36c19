// Every road from the home window into a meeting window.

#include "home/HomeWidget.h"

#include "app/ZkAwakeEvent.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkStatisticsManager.h"
#include "home/HostMeetingPage.h"
#include "home/JoinMeetingPage.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "web/CompereWindow.h"
#include "ui/framework/ZkWindowNavigator.h"

#include "ui_HomeWidget.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Time left for a refusal to arrive before the share meeting's window is shown.
constexpr int kShareStartDelayMs = 500;
const KorvSDK::ZkCallMode kCallModeNormal = KorvSDK::ZkCallMode(0);
const KorvSDK::ZkCallMode kCallModeContentOnly = KorvSDK::ZkCallMode(6);

QString displayNameOfUser()
{
    return KorvSdkAdaptor::getInstance()->signedInAccount().displayName;
}
} // namespace

// The signed-in user's own room takes its password from the adaptor, whatever the caller passed.
// For other numbers the caller's password is used as it stands, which may be empty.
QString HomeWidget::_passwordFor(const QString& number, const QString& ownPassword) const
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QString ownNumber = sdk->meetingRoomNumber();
    if (number == ownNumber)
        return sdk->meetingRoomPassword();
    return ownPassword;
}

bool HomeWidget::_isOwnRoomByUid(const QString& number) const
{
    if (!number.contains(QLatin1String("uid=")))
        return false;
    // Reads from the first equals sign to the end, and the whole rest must be a number: "uid=42"
    // gives 42, while "uid=42&a=1" fails the conversion and returns false.
    const QString after = number.mid(number.indexOf(QLatin1Char('=')) + 1);
    if (after.isEmpty())
        return false;
    bool ok = false;
    const qlonglong id = after.toLongLong(&ok);
    return ok && id == KorvSdkAdaptor::getInstance()->getUserId();
}

// Clears the screen for a call: the home window, the navigator's host console and the host page's
// own console window all go before the meeting window is used.
void HomeWidget::_prepare()
{
    hide();
    _deleteCompereWindow();
    m_hostPage->hideCompereWindow();
}

// Needs a meeting window, so it has to come after _ensureMeetingWindow.
void HomeWidget::_handOverCompereWindow()
{
    _meetingWindow->setCompereWindow(m_hostPage->getCompereWindow());
}

// Returns true just when it made the window. A window already there is reused and contentOnly is
// then ignored. The navigator is told that a meeting window is up; onMeetingEnd takes that back.
bool HomeWidget::_ensureMeetingWindow(bool contentOnly)
{
    if (_meetingWindow)
        return false;
    _meetingWindow = ZkMeetingWindow::create(contentOnly, nullptr);
    ZkWindowNavigator::instance()->setMeetingWindowShown(true);
    return true;
}

void HomeWidget::_hookUp()
{
    // Fault mended: connected again on each road, a reused window's one end
    // ran the meeting-end handler once per road (several rejoin offers and
    // statistics for one meeting); one connection each.
    connect(_meetingWindow, &ZkMeetingWindow::sigMeetingFinished, this, &HomeWidget::onMeetingEnd,
            Qt::UniqueConnection);
    connect(_meetingWindow, &ZkMeetingWindow::sigSchemeMeetingAccept, this, &HomeWidget::onUserAcceptSchemeMeeting,
            Qt::UniqueConnection);
    // The slot merely sets a flag; onMeetingEnd reads it and starts the upload once the meeting is
    // over.
    connect(_meetingWindow, &ZkMeetingWindow::sigEndMeetingUploadLog, this, &HomeWidget::autoUplodAudioLog,
            Qt::UniqueConnection);
}

// The two flags after the password switch off camera and microphone, in that order, and come from
// the join page's boxes.
void HomeWidget::onStartMeeting(const QString& callNumber)
{
    _prepare();
    _ensureMeetingWindow(false);
    _meetingWindow->makeCall(callNumber, displayNameOfUser(), _passwordFor(callNumber, QString()),
                             m_joinPage->isMuteCamera(), m_joinPage->isMuteAudio(), QLatin1String(""),
                             QLatin1String(""), kCallModeNormal);
    _handOverCompereWindow();
    _hookUp();
}

// Differs from onStartMeeting in closing the reminder, passing the event id to the call and
// reporting the schedule. Rejoining an interrupted meeting also comes through here, with an empty
// event id.
void HomeWidget::onStartScheduleMeeting(const QString& callNumber, const QString& sceduleEventId)
{
    _closeReminder();
    _prepare();
    _ensureMeetingWindow(false);
    _meetingWindow->makeCall(callNumber, displayNameOfUser(), _passwordFor(callNumber, QString()),
                             m_joinPage->isMuteCamera(), m_joinPage->isMuteAudio(), QString(), sceduleEventId,
                             kCallModeNormal);
    _handOverCompereWindow();
    _hookUp();
    ZkStatisticsManager::instance()->reportSchedule(callNumber, ZkJoinDefaults::micMuted(false),
                                                    ZkJoinDefaults::cameraOff(false));
}

void HomeWidget::onAddressMeeting(const QString& callNumber, const QString& sceduleEventId, const QString& pwd,
                                  const QString& startTime)
{
    _prepare();
    // The start time is set just on a newly made window; a reused one keeps what it has. The text
    // holds milliseconds since the epoch, shown in local time: "60000" ends in 00:01 on a machine
    // set to UTC.
    if (_ensureMeetingWindow(false) && !startTime.isEmpty()) {
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(qint64(startTime.toDouble()));
        _meetingWindow->setScheduledStartTime(start.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    }
    _handOverCompereWindow();
    // The own room can be named in two ways, by a "uid=" address or by its plain number. Either
    // way the room's password replaces pwd; for other numbers pwd is used.
    const QString password =
        _isOwnRoomByUid(callNumber) ? KorvSdkAdaptor::getInstance()->meetingRoomPassword() : _passwordFor(callNumber, pwd);
    _meetingWindow->makeCall(callNumber, displayNameOfUser(), password, m_joinPage->isMuteCamera(),
                             m_joinPage->isMuteAudio(), QString(), sceduleEventId, kCallModeNormal);
    _hookUp();
}

// No password is needed from the caller, since onAddressMeeting fills it in for the user's own
// room.
void HomeWidget::onStartMyMeeting(const QString& callNumber, const QString& sceduleEventId, const QString& startTime)
{
    onAddressMeeting(callNumber, sceduleEventId, QLatin1String(""), startTime);
}

// Unlike _prepare, this road leaves the host page's console window alone. The live id goes with
// the call, and the two extra connections bring the home window back to its live page when the
// live is left or closed.
void HomeWidget::onStartMeetingFromMyLive(const QString& callNumber, const QString& liveId,
                                          const QString& liveManagerUrl)
{
    hide();
    _deleteCompereWindow();
    _ensureMeetingWindow(false);
    _meetingWindow->setLiveUrl(liveManagerUrl);
    _meetingWindow->makeCall(callNumber, displayNameOfUser(), _passwordFor(callNumber, QString()),
                             m_joinPage->isMuteCamera(), m_joinPage->isMuteAudio(), liveId, QLatin1String(""),
                             kCallModeNormal);
    _hookUp();
    connect(_meetingWindow, &ZkMeetingWindow::sigQuitLive, this, &HomeWidget::onLiveEnd, Qt::UniqueConnection);
    connect(_meetingWindow, &ZkMeetingWindow::sigCloseLive, this, &HomeWidget::onCloseLive, Qt::UniqueConnection);
}

// Runs in two phases. The start places the call in a hidden window, and the timer then either
// shows that window or ends the meeting, depending on whether a refusal came in between.
void HomeWidget::onStartShareScreenMeeting(const QString& callNUmber, MeetingStartType type)
{
    if (type == MeetingStartTypeRefused) {
        // A refusal is just noted here; the timer set by the start acts on it.
        m_shareAborted = true;
        return;
    }
    if (type != MeetingStartTypeStart)
        return;
    // Must be cleared before the timer starts, or a refusal of an earlier share would end this
    // one.
    m_shareAborted = false;
    _deleteCompereWindow();
    m_hostPage->hideAndResetCompereWindow();
    if (_meetingWindow)
        _meetingWindow->enableShareJoinMeeting(true);
    else
        _meetingWindow = ZkMeetingWindow::create(true, nullptr);
    // The join page's boxes don't count here: the call goes out with the microphone off and the
    // camera flag unset.
    _meetingWindow->makeCall(callNUmber, displayNameOfUser(), _passwordFor(callNUmber, QString()), false, true,
                             QString(), QString(), kCallModeContentOnly);
    _meetingWindow->hide();
    _hookUp();
    // With this window as context, the timer's function is dropped if the window is destroyed
    // during the wait. The meeting window is tested again inside because onMeetingEnd may have
    // cleared the pointer by then.
    QTimer::singleShot(kShareStartDelayMs, this, [this] {
        if (m_shareAborted) {
            // Ending with an empty reason closes the hidden meeting window and shows the home
            // window, without an error notice.
            onMeetingEnd(QLatin1String(""));
            return;
        }
        hide();
        if (_meetingWindow)
            _meetingWindow->show();
    });
}

void HomeWidget::onInvitedToMeeting(const QString& callNumber, const QString& displayName)
{
    // An invitation is ignored while a meeting window exists, so the call below always gets a new
    // one.
    if (_meetingWindow)
        return;
    hide();
    _deleteCompereWindow();
    _ensureMeetingWindow(false);
    _meetingWindow->makeCall(callNumber, displayName, QLatin1String(""), false, false, QLatin1String(""),
                             QLatin1String(""), kCallModeNormal);
    // Connects two of the three signals that _hookUp does; the log upload request is not followed
    // on this road.
    connect(_meetingWindow, &ZkMeetingWindow::sigMeetingFinished, this, &HomeWidget::onMeetingEnd,
            Qt::UniqueConnection);
    connect(_meetingWindow, &ZkMeetingWindow::sigSchemeMeetingAccept, this, &HomeWidget::onUserAcceptSchemeMeeting,
            Qt::UniqueConnection);
}

// Uses up the pending link request. It places a call if no meeting window exists, the type is one
// of the two join types and a number is given; otherwise the request is dropped.
void HomeWidget::handleScheme()
{
    ZkAwakeEvent* request = m_awakeEvent.get();
    if (!_meetingWindow && request
        && (request->awakeType() == ZkAwakeTypeJoinMeeting || request->awakeType() == ZkAwakeTypeWXLocal)
        && !request->number().isEmpty()) {
        _meetingWindow = ZkMeetingWindow::create(false, nullptr);
        ZkWindowNavigator::instance()->setMeetingWindowShown(true);
        hide();
        _deleteCompereWindow();
        QString name = displayNameOfUser();
        // The signed-in name wins; the name from the link serves just when there is none.
        if (name.isEmpty())
            name = request->displayName();
        _meetingWindow->setSchemeTopic(request->topic());
        _meetingWindow->setQuitWhenCallfinish(request->quitWhenCallFinish());
        // Safe form: a link may only switch camera or microphone off (each is
        // off when the link or the join page's box says so); taken as it comes,
        // any web page opening a link would join the user with the camera on.
        const bool camera = m_joinPage->isMuteCamera() || (request->autoVideoValid() && request->autoVideoMute());
        // Example: box clear, link valid and muting gives off; box ticked and link valid but not
        // muting still gives off.
        const bool mic = m_joinPage->isMuteAudio() || (request->autoAudioValid() && request->autoAudioMute());
        _meetingWindow->makeCall(request->number(), name, request->pwd(), camera, mic, QLatin1String(""),
                                 QLatin1String(""), kCallModeNormal);
        _hookUp();
        ZkStatisticsManager::instance()->setJoinMeetingType(ZkSTATS_AhrefJoin);
    }
    // Done whether or not a call was placed, so the same link is not handled again later. The
    // reset must stay last, because request points into m_awakeEvent.
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
    m_awakeEvent.reset();
}

void HomeWidget::onUserAcceptSchemeMeeting()
{
    // Fault mended: the meeting window has already placed the link's call
    // when it reports the old one gone; closing it here would leave the user
    // in that call with no window. It stays this window's meeting window.
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
}

// First half of an exchange that onHostMeetingUrl finishes. The origin and the id are stored
// before asking, as hostConsoleUrl reads them when the address arrives, and the connection is made
// first so that a prompt answer is not missed.
void HomeWidget::onCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name)
{
    Q_UNUSED(name);
    m_compereFromLive = false;
    m_compereScheduledId = scheduledMeetingId;
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigHostMeetingUrl, this, &HomeWidget::onHostMeetingUrl);
    KorvSdkAdaptor::getInstance()->getHostMeetingUrl(meetingNum);
}

void HomeWidget::onMyLiveOpenMeetingControl(const QString& requestUrl)
{
    const QUrlQuery query(QUrl(requestUrl).query());
    const QStringList liveIds = query.allQueryItemValues(QStringLiteral("liveId"), QUrl::FullyDecoded);
    const QStringList confNumbers = query.allQueryItemValues(QStringLiteral("confNo"), QUrl::FullyDecoded);
    // If the key is repeated, the last value counts: "liveId=1&liveId=2" gives "2". Without the
    // key the id is empty, and hostConsoleUrl then returns the address unchanged.
    m_liveId = liveIds.isEmpty() ? QString() : liveIds.last();
    const QString confNumber = confNumbers.isEmpty() ? QString() : confNumbers.last();
    m_compereFromLive = true;
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigHostMeetingUrl, this, &HomeWidget::onHostMeetingUrl);
    KorvSdkAdaptor::getInstance()->getHostMeetingUrl(confNumber);
}

// Adds the stored id as scheduledMeetingId, at a place that depends on the origin. With id 7 and
// the query "a=1&b=2", a scheduled meeting gives "a=1&scheduledMeetingId=7&b=2" and a live gives
// "a=1&b=2&scheduledMeetingId=7".
QString HomeWidget::hostConsoleUrl(const QString& url) const
{
    QUrl address(url);
    const QUrlQuery original(address);
    const QList<QPair<QString, QString>> items = original.queryItems(QUrl::FullyDecoded);
    QUrlQuery rebuilt;
    if (!m_compereFromLive) {
        // Without a separator there is at most one query item, and the address is returned as it
        // came, without the id.
        if (!url.contains(QLatin1Char('&')))
            return url;
        // Right after the first item, as the console expects it.
        for (int i = 0; i < items.size(); ++i) {
            rebuilt.addQueryItem(items[i].first, items[i].second);
            if (i == 0)
                rebuilt.addQueryItem(QStringLiteral("scheduledMeetingId"), m_compereScheduledId);
        }
    } else {
        if (m_liveId.isEmpty())
            return url;
        rebuilt = original;
        rebuilt.addQueryItem(QStringLiteral("scheduledMeetingId"), m_liveId);
    }
    // Safe form: the ids come from web pages; put in as raw text, an id
    // holding "&" or "#" would add or cut items of the console's address.
    QUrlQuery encoded;
    // Works on decoded items so that nothing is encoded twice; an id "x&y" becomes "x%26y" and
    // stays one value.
    for (const auto& item : rebuilt.queryItems(QUrl::FullyDecoded))
        encoded.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(item.first)),
                             QString::fromUtf8(QUrl::toPercentEncoding(item.second)));
    address.setQuery(encoded);
    return address.toString(QUrl::FullyEncoded);
}

void HomeWidget::onHostMeetingUrl(const QString& url)
{
    // Disconnecting first limits a request to one answer. Both roads connect again for their next
    // request, and other answers of this signal in between open no console.
    disconnect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigHostMeetingUrl, this,
               &HomeWidget::onHostMeetingUrl);
    ZkWindowNavigator::instance()->openHostConsole(QString(), hostConsoleUrl(url));
}

// Closes the console held by the navigator. The host page's own console window is separate and is
// dealt with through m_hostPage.
void HomeWidget::_deleteCompereWindow()
{
    ZkWindowNavigator::instance()->closeHostConsole();
}

// The page stack, the button and the signal's listeners must all get the same index, or the
// highlighted button would not match the page shown.
void HomeWidget::onCloseLive()
{
    ui->confStackedWidget->setCurrentIndex(4);
    changeBtnSelectedState(4);
    emit sigStackCurrentIndexChanged(-1, 4);
    ZkStatisticsManager::instance()->report(QStringLiteral("newLive"));
}

void HomeWidget::onLiveEnd()
{
    onCloseLive();
}
