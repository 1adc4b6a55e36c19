#pragma once

#include "web/ZkWebEnginePage.h"

// The page of the live-management window: reports the live-chat address it
// reaches on a service page and accepts every navigation.
class MyLiveH5WebEnginePage : public ZkWebEnginePage
{
    Q_OBJECT

public:
    explicit MyLiveH5WebEnginePage(QObject* parent);

signals:
    void sigSetLiveManagerUrl(QString url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
