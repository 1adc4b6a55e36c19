#pragma once

#include "sdk/FaceInfo.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

// Face detection (face type 0) and the electronic nameplate (face type 2) of
// the SDK, both subject to the enterprise's permission that the SDK reports.
// Holds that permission, switches the two features, remembers the user's
// nameplate switch in the user's settings, and turns the SDK's face reports
// into the list of faces known in the current call.
//
// Lives on the GUI thread; the adaptor's signals reach it queued.
class AIFaceManager : public QObject
{
    Q_OBJECT

public:
    static AIFaceManager* instance();

    // The client reaches the one manager through instance(); tests build their own.
    explicit AIFaceManager(QObject* parent = nullptr);

    bool getEnableFace();
    // False while face recognition is not allowed, else the remembered nameplate switch.
    bool getEnableEB();
    bool isDetectingFace();
    int getFdMode() const { return m_fdMode; }
    bool isFaceDetectionChecked() const { return m_faceDetectionChecked; }
    // The meeting window's last word: its face-detection choice goes with it.
    void clearFaceDetectionCheck() { m_faceDetectionChecked = false; }

    // Switches an SDK feature; refused with a log line while not allowed.
    void startAIFace(bool on, KorvSDK::ZkFaceType type);
    void notiFDMode(int m);
    void onCanUseFaceRecognition(bool enable, const QString& enterprise);
    void onRecvFaceInfo(const KorvSDK::ZkFace& face);

public slots:
    void onConfStateChanged(const KorvSDK::ZkCallStateInfo& callStateInfo);
    void lfdChecked(bool c);
    void lebChecked(bool c);
    // Remembers the nameplate switch and hands it to the SDK; does not start or stop the nameplate.
    void switchEB(bool c);

signals:
    void sigFaceChanged(const KorvSDK::ZkFace& face);
    // Every face known in this call, in ascending face id.
    void sigFaceInfoChanged(const QList<FaceInfo>& data);
    void sigFaceAuthChanged(bool enable);
    void sigFaceEBChanged(bool enable);
    void sigFDChanged(bool on);
    void sigEBChanged(bool on);
    void sigFDMode(int m);

private:
    void _refuse(const char* operation);

    bool m_faceDetectionChecked = false;
    bool m_inCall = false;
    bool m_faceAllowed = false;
    bool m_detecting = false;
    QMap<int, FaceInfo> m_faces;
    int m_fdMode = -1;
};
