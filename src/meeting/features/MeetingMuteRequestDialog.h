#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

namespace Ui {
class MeetingMuteRequestDialog;
}
class QTimer;

// The host asks this participant to unmute; the request closes itself after 60 seconds.
class MeetingMuteRequestDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit MeetingMuteRequestDialog(QWidget* parent = nullptr);
    ~MeetingMuteRequestDialog() override;

    // Keeps the request and restarts the countdown; does not show the dialog.
    void loadMuteData(const QMap<QString, QVariant>& data);


signals:
    void sgUnmute(QMap<QString, QVariant> info);

public slots:
    void onChangePrompt();

private slots:
    void onMuteRequestAction();

private:
    Ui::MeetingMuteRequestDialog* m_ui;
    QMap<QString, QVariant> m_request;
    QPointer<QTimer> m_countdown;
    int m_secondsLeft = 60;
};
