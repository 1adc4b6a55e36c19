#pragma once

#include "ui/framework/BasePagerWidget.h"

// The home window's contacts page. The service's address book is not shown
// on it yet; the page already carries the requests the home window answers.
class AddressBookPage : public BasePagerWidget
{
    Q_OBJECT

public:
    AddressBookPage(const QString& url, QWidget* parent = nullptr);

    void refreshWeb();
    void onPagerStateChanged(bool active) override;

signals:
    void sigLoadFinished();
    void sigMeetingStart(const QString& callNumber, const QString& scheduledMeetingId, const QString& pwd,
                         const QString& startTime);
    void sigCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name);
};
