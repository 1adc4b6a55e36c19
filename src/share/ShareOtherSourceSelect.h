#pragma once

#include "sdk/ZkVideoCapture.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace Ui {
class ShareOtherSourceSelect;
}

// The kinds of other video source.
enum videoType : int
{
    SecondCamera = 0,
    NetworkStream = 1,
};

// The other video source the user chose: a camera's device id or a stream address.
struct shareOtherSourceMsg
{
    int sourceType = SecondCamera;
    QString sourceText;
};
Q_DECLARE_METATYPE(shareOtherSourceMsg)

// Picks another video source to share: a camera other than the meeting's own
// (in share-join mode the meeting's own comes first), or a network stream by
// its address. The camera list follows the camera manager while the dialog is
// open; OK selects the camera as the SDK's second device before it reports.
// Deletes itself when closed.
class ShareOtherSourceSelect : public BaseFramelessWidget
{
    Q_OBJECT

public:
    ShareOtherSourceSelect(bool shareOnly, QWidget* parent);
    ~ShareOtherSourceSelect() override;

signals:
    void sendSiginal(shareOtherSourceMsg shareOtherSourceStruct);

public slots:
    void on_rtButton_onlinteSource_clicked();
    void on_pushButton_OK_clicked();
    void on_rtButton_videoInput_clicked();
    void onUpdateDevice();

private:
    Ui::ShareOtherSourceSelect* m_ui = nullptr;
    bool m_shareOnly = false;
    QList<ZkVideoCapture> m_cameras;
};
