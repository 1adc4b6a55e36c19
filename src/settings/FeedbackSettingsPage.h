#pragma once

#include "ui/framework/BasePagerWidget.h"

// The frame of the feedback page in the home window's settings stack; its content
// comes with the settings pages themselves.
class FeedbackSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit FeedbackSettingsPage(QWidget* parent = nullptr);

    void onPagerStateChanged(bool active) override;

signals:
    // A call to the after-sales service.
    void sigMeetingStart(const QString& callNumber);
};
