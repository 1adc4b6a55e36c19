#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>
#include <vector>


// The client's one entry to local recording: starts and stops it through the
// adaptor, tells the SDK where recordings go and keeps that folder in the
// settings, turns the meeting window's tiles into the SDK's recording layout,
// and follows the SDK's recording state.
class RecordManager : public QObject
{
    Q_OBJECT

public:
    static RecordManager* instance();

    // The client reaches the one manager through instance(); tests build their own.
    explicit RecordManager(QObject* parent = nullptr);

    void startLocalRecord(const QString& filePath, KorvSDK::ZkLocalRecordType type,
                          KorvSDK::ZkLocalRecordMode mode, KorvSDK::ZkVideoResolution resolution, bool flag,
                          const KorvSDK::ZkLocalRecordBusinessInfo& businessInfo);
    // Stops the recording of the business id last reported (an empty id before any report).
    void stopLocalRecord();
    void updateLocalRecordLayout(const KorvSDK::ZkLocalRecordLayout& layout);

    // The stored folder, or the default recording folder when none is stored.
    QString getRecordingsFilePath() const;
    // Hands the folder to the SDK and stores it; creates the default folder when
    // that is the one chosen and it is missing.
    void setRecordingsFilePath(const QString& path);

    // Where a participant's tile sits in the meeting window, as left, top,
    // width and height proportions of the video area.
    using TileGeometryProvider = std::function<QVector<float>(const QString& callUri, bool content)>;
    // The meeting window hands in its layout (this layer cannot name the
    // layout's class, so the window passes how to ask it); not owned, and not
    // asked once `layout` is gone. A null layout clears it.
    void setMeetingLayout(const QObject* layout, TileGeometryProvider provider);
    const QObject* meetingLayout() const { return m_meetingLayout.data(); }

    bool isLocalRecordRunning() const { return m_running; }
    bool isLocalRecordEnabled() const;

    KorvSDK::ZkLocalRecordLayoutElement getSelfContentRecordLayoutElement() const;
    KorvSDK::ZkLocalRecordLayoutElement getLocalPreviewRecordLayoutElementWhenOnhold() const;
    // An empty element for a stream without source id, display name or call URI.
    KorvSDK::ZkLocalRecordLayoutElement getRecordLayoutElementWithVideoCell(KorvSDK::ZkVideoStreamInfo stream,
                                                                            bool local) const;
    KorvSDK::ZkArray<KorvSDK::ZkLocalRecordLayoutElement>
    convertToZkArray(QVector<KorvSDK::ZkLocalRecordLayoutElement> elements);

signals:
    void sigLocalRecordStatusChanged(bool isInRecord, const QString& bizId);
    void sigLocalRecordResult(bool isSuccess, KorvSDK::ZkLocalRecordErrorType code, const QString& filePath,
                              const QString& bizId);

public slots:
    void onLocalRecordStatusChanged(bool isInRecord, const QString& bizId);
    void onLocalRecordResult(bool isSuccess, KorvSDK::ZkLocalRecordErrorType code, const QString& filePath,
                             const QString& bizId);
    void onLocalRecordDbChanged(const std::vector<KorvSDK::ZkLocalRecording>& recordings);

private:
    void _makeDefaultSaveDirIfNeeded();
    KorvSDK::ZkLocalRecordLayoutElement _wholeCanvasElement(bool content) const;

    bool m_running = false;
    QString m_bizId;
    QPointer<const QObject> m_meetingLayout;
    TileGeometryProvider m_tileGeometry;
};
