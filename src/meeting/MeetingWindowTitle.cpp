/*
 * Builds the title bar's text and gathers the inputs for the host console's address.
 * m_call.meetingTitle is the shared state: the room information and refreshMeetingTitle() write
 * it, and _updateMeetingTitle() turns it into the label, shortening long names. A breakout group's
 * name or m_schemeTopic takes precedence in the label without changing meetingTitle. Code that
 * changes the title therefore sets meetingTitle first and updates the label afterwards. The titles
 * of direct calls and service numbers bypass that step and go to the label whole.
 */
#include "meeting/MeetingWindow.h"
#include "app/ZkPeerText.h"
#include "meeting/features/GroupHandler.h"

#include "ui_MeetingWindow.h"

#include "app/ConfigurationManager.h"
#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

#include <QFontMetrics>
#include <QRandomGenerator>

// The title bar's text and the host console's address.

namespace {
QString titleText(const KorvSDK::ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}

// Base64 of `raw`, read as UTF-8 up to the first zero byte.
QString decodedName(const QByteArray& raw)
{
    // An empty input gives an empty name, which onMeetingRoomInfoForInstant() replaces with the
    // display name.
    QByteArray decoded = QByteArray::fromBase64(raw);
    const int zero = decoded.indexOf('\0');
    if (zero >= 0)
        decoded.truncate(zero);
    return QString::fromUtf8(decoded);
}
} // namespace

QString MeetingWindow::meetingTitleText() const
{
    return m_ui->tv_meeting_number->text();
}

// The first source that fits wins: the direct call's title, then a service number, then the
// conference properties. If none fits, the current title stays.
void MeetingWindow::refreshMeetingTitle()
{
    if (!m_isMeeting && m_call.connectedOnce) {
        m_call.meetingTitle = m_p2pTitle;
        m_ui->bt_info_show->hide();
        m_ui->tv_meeting_number->setText(m_call.meetingTitle);
        return;
    }
    const bool preSale = m_call.remoteNumber == ZkConfig::preSaleCustomerService();
    // The check for an empty number matters: without it, a call with no number would match a
    // service number that is not configured and take its title.
    if (!m_call.remoteNumber.isEmpty() && (preSale || m_call.remoteNumber == ZkConfig::afterSaleCustomerService())) {
        m_call.meetingTitle = (preSale ? tr("云视频演示体验") : tr("青禾支持中心")) + QStringLiteral("(") + m_call.remoteNumber +
                         QStringLiteral(")");
        m_ui->bt_info_show->hide();
        m_ui->tv_meeting_number->setText(m_call.meetingTitle);
        return;
    }
    if (m_commonStr.isEmpty())
        return;
    const QVariantMap common = QtJson::parse(m_commonStr).toMap();
    // confAuxProperties is itself a string of JSON inside the outer object, so it needs a second
    // parse. A missing displayConfNo reads as false and leaves the title alone.
    const QVariantMap aux = QtJson::parse(common.value(QStringLiteral("confAuxProperties")).toString()).toMap();
    if (!aux.value(QStringLiteral("displayConfNo")).toBool())
        return;
    m_ui->bt_info_show->hide();
    // The number goes in brackets directly after the name, the form that _updateMeetingTitle()
    // takes apart again.
    m_call.meetingTitle = m_call.remoteNumber.isEmpty()
                         ? m_call.titleName
                         : m_call.titleName + QStringLiteral("(") + m_call.remoteNumber + QStringLiteral(")");
    _updateMeetingTitle(QString());
}

void MeetingWindow::_updateMeetingTitle(const QString& number)
{
    const QFontMetrics metrics(m_ui->tv_meeting_number->font());
    if (m_groupHandler && m_groupHandler->inGroup()) {
        // In a breakout group the group's name is the title.
        m_ui->tv_meeting_number->setText(ZkPeerText::elidedName(metrics, m_groupHandler->getGroupName(), 200));
        UILogImpl("UI", 2, "%s group:%s", "_updateMeetingTitle", qUtf8Printable(m_ui->tv_meeting_number->text()));
        return;
    }
    const QString n = number.isEmpty() ? m_call.remoteNumber : number;
    // For the title "Weekly(1234)" and the number 1234 the position is 7, and left(6) gives
    // "Weekly" without the bracket. One character is always dropped before the number, so a title
    // has to keep exactly one there. A title that starts with the number gives 0 and is shown
    // whole by the other branch.
    const int position = n.isEmpty() ? -1 : m_call.meetingTitle.indexOf(n);
    if (position > 0) {
        const QString name = m_schemeTopic.isEmpty() ? m_call.meetingTitle.left(position - 1) : m_schemeTopic;
        // Only the name is shortened, to a smaller limit than a title without a number, so the
        // number stays readable in full.
        m_ui->tv_meeting_number->setText(ZkPeerText::elidedName(metrics, name, 150) + QStringLiteral("(") + n +
                                         QStringLiteral(")"));
    } else {
        const QString text = m_schemeTopic.isEmpty() ? m_call.meetingTitle : m_schemeTopic;
        m_ui->tv_meeting_number->setText(ZkPeerText::elidedName(metrics, text, 200));
    }
    UILogImpl("UI", 2, "%s label:%s", "_updateMeetingTitle", qUtf8Printable(m_ui->tv_meeting_number->text()));
    if (!m_schemeTopic.isEmpty())
        m_windowIdentText += QLatin1Char('-') + m_schemeTopic;
    m_windowIdentText += QLatin1Char('-') + m_call.meetingTitle + QLatin1Char('-') + m_sdk->getUserName();
}

void MeetingWindow::onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info)
{
    if (m_isMeeting) {
        if (info.value != 0)
            m_call.meetingTitle = m_call.remoteNumber.isEmpty() ? m_call.displayName : m_call.remoteNumber;
        const QByteArray rawName(info.texts[10].c_str());
        const QString joinLink = titleText(info.texts[1]);
        m_joinLink = joinLink;
        // The info button needs both a name and a join link. In a customized build it is left as
        // it was rather than shown.
        if (rawName.isEmpty() || joinLink.isEmpty())
            m_ui->bt_info_show->hide();
        else if (!ConfigurationManager::getInstance()->isVelkiCustomized())
            m_ui->bt_info_show->show();
        const QString name = decodedName(rawName);
        m_call.meetingTitle = name.isEmpty() ? m_call.displayName : name;
        _updateMeetingTitle(QString());
    }
    _refreshRecordButtonState();
    reloadMeetingHostBtn();
    // Runs last, so that a service title or the title with the conference number replaces the room
    // name set above. Outside a meeting it is the only step here that can set the title.
    refreshMeetingTitle();
}

QUrl MeetingWindow::getConfMgmtUrl() const
{
    MeetingConfState::ConsoleInputs inputs;
    // Owning the room is enough to count as hosting, even when the host role is not held at the
    // moment.
    inputs.hosting = m_sdk->isMyMeetingRoom(m_call.remoteNumber) || m_sdk->isMeetingHost();
    inputs.received = m_conf.consoleUrl().toString();
    inputs.consolePage = titleText(m_sdk->serverConfig().text2);
    inputs.userId = m_sdk->signedInAccount().userId;
    inputs.version = ZkApp::appVersion();
    inputs.securityKey = m_sdk->getSecurityKey();
    // Gives a number from 1000 to 10999, since bounded(10000) yields 0 to 9999.
    inputs.random = 1000 + int(QRandomGenerator::global()->bounded(10000));
    inputs.language = ZkApplicationObserver::instance()->currentLanguage();
    inputs.remoteNumber = m_call.remoteNumber;
    inputs.scheduledMeetingId = m_call.scheduledMeetingId;
    inputs.conferenceNumber = m_call.meetingId;
    inputs.mpvc = m_call.mpvcToken;
    const QUrl address = MeetingConfState::consoleAddress(inputs);
    // The inputs include the security key, so the log gets the masked form while the caller gets
    // the full address.
    UILogImpl("UI", 2, "%s %s", "getConfMgmtUrl", qUtf8Printable(MeetingConfState::masked(address)));
    return address;
}
