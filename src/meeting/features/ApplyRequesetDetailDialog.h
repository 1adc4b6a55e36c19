#pragma once

#include "meeting/features/ApplySpeakInfo.h"
#include "ui/framework/FramelessDialog.h"

#include <QMap>

namespace Ui {
class ApplyRequesetDetailDialog;
}
class ApplyRequestDetailItem;

// The pending requests to speak, earliest first; one row per participant.
class ApplyRequesetDetailDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ApplyRequesetDetailDialog(QWidget* parent = nullptr);
    ~ApplyRequesetDetailDialog() override;

    // Adds or replaces a request, or withdraws one, and rebuilds the list.
    void updateApplyData(const ApplySpeakInfo& info);
    // The first requester's name as of the last rebuild.
    QString getApplySpeakTitle() const { return m_title; }
    int getApplySpeakCount() const { return m_requests.size(); }
    void clearData();

private:
    // The display order of the requests: by request time, then participant.
    static QList<ApplySpeakInfo> sortedRequests(const QMap<QString, ApplySpeakInfo>& requests);
    void _rebuild();

    Ui::ApplyRequesetDetailDialog* m_ui;
    QMap<QString, ApplySpeakInfo> m_requests;
    QString m_title;
};
