#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class ZkFECCButton;
class ZkFECCOperationWidget;

// Far-end camera control: the round pad between the zoom buttons, for the
// participant of the large window. It sends nothing itself: every command
// goes out as sigFeccOperationCallback, the close button as closeRemoteCamera.
class ZkFECCDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZkFECCDialog(QWidget* parent = nullptr);

    // Bit 0x2 pan, 0x4 tilt, 0x10 zoom; 0 (or less) closes the dialog, anything else shows it.
    void setCapability(int flags, int targetId, const QString& uri);
    QString targetUri() const { return m_uri; }
    int targetId() const { return m_targetId; }
    ZkFECCOperationWidget* operationWidget() const { return m_pad; }
    ZkFECCButton* zoomInButton() const { return m_zoomIn; }
    ZkFECCButton* zoomOutButton() const { return m_zoomOut; }

signals:
    void sigFeccOperationCallback(int command);
    void closeRemoteCamera();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZkFECCOperationWidget* m_pad = nullptr;
    ZkFECCButton* m_zoomIn = nullptr;
    ZkFECCButton* m_zoomOut = nullptr;
    QString m_uri;
    int m_targetId = -1;
};
