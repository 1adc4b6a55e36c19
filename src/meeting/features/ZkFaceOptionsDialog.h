#pragma once

#include "ui/framework/FramelessDialog.h"

class AIFaceManager;
class QCheckBox;
class QPushButton;

// The face-recognition options of a meeting: face detection on the video
// and broadcasting the local electronic nameplate. Both need the service's
// permission; without it the boxes are off and cannot be ticked.
class ZkFaceOptionsDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ZkFaceOptionsDialog(AIFaceManager* faces, QWidget* parent = nullptr);

    QCheckBox* faceDetectionBox() const { return m_detection; }
    QCheckBox* nameplateBox() const { return m_nameplate; }

private:
    void _refresh();

    AIFaceManager* m_faces;
    QCheckBox* m_detection;
    QCheckBox* m_nameplate;
    QPushButton* m_close;
};
