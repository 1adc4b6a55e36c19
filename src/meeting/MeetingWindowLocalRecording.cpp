#include "meeting/MeetingWindow.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkLocalRecordInfo.h"
#include "sdk/RecordManager.h"

#include <QDateTime>
#include <QUuid>

// Local recording, reached from the sharing toolbar's recording menu codes.

QString MeetingWindow::_generateLocalRecordingTitle() const
{
    return QStringLiteral("%1_%2_%3")
        .arg(m_sdk->getUserName(), QDateTime::currentDateTime().toString(tr("MM月dd日_HH:mm")), m_number);
}

void MeetingWindow::_startLocalRecording()
{
    const QByteArray title = _generateLocalRecordingTitle().toUtf8();
    const QByteArray name = m_sdk->getUserName().toUtf8();
    const QByteArray number = m_number.toUtf8();
    KorvSDK::ZkLocalRecordBusinessInfo info;
    info.title = title.constData();
    info.displayName = name.constData();
    info.meetingNumber = number.constData();
    const QString recordId = QUuid::createUuid().toString(QUuid::Id128);
    UILogImpl("UI", 2, "%s record id %s", "_startLocalRecording", qPrintable(recordId));
    RecordManager::instance()->startLocalRecord(recordId, KorvSDK::ZkLocalRecordType(1), KorvSDK::ZkLocalRecordMode(2),
                                                KorvSDK::ZkVideoResolution(3), false, info);
    _refreshRecordButtonState();
}

void MeetingWindow::_stopLocalRecording()
{
    RecordManager::instance()->stopLocalRecord();
    _refreshRecordButtonState();
}
