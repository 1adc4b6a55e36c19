#pragma once

#include "ui/framework/BasePagerWidget.h"

class QTimer;
namespace Ui {
class FeedbackSettingsPage;
}

// The feedback page: the user's comments go up with the client's logs, and
// the result shows in a toast. The text stays with the page until the upload
// succeeded; a failed or unanswered upload gives it back.
class FeedbackSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit FeedbackSettingsPage(QWidget* parent = nullptr);
    ~FeedbackSettingsPage() override;

    void onPagerStateChanged(bool active) override;
    bool uploading() const { return isUploading; }
    Ui::FeedbackSettingsPage* form() const { return ui; }

signals:
    // A call to the after-sales video service.
    void sigMeetingStart(const QString& callNumber);

public slots:
    void onFeedBackTextChanged();
    void onUplogClicked();
    void onUplogCallback(bool isSuccess);
    void onRefreshFeatures();

protected:
    void changeEvent(QEvent* event) override;

private:
    void reloadAllText();
    void showCallDialog();

    Ui::FeedbackSettingsPage* ui;
    // This page asked for an upload whose result has not come yet.
    bool isUploading = false;
};
