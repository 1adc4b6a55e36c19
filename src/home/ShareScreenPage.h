#pragma once

#include "app/ZkCallRecord.h"
#include "home/HomeWidget.h"
#include "home/RecentMeetingInfo.h"
#include "ui/framework/BasePagerWidget.h"

#include <QList>
#include <QSet>

class QListView;
class QModelIndex;
class QStandardItemModel;

namespace Ui {
class ShareScreenPage;
}

namespace KorvSDK {
struct ZkCallStateInfo;
}

// Starts a content-only meeting with a typed or recent number. The home
// window places the call; the page tells it when the call was refused
// because the number belongs to a mobile phone or a special service.
class ShareScreenPage : public BasePagerWidget
{
    Q_OBJECT

public:
    // The parent is the home window, whose page changes empty the box.
    explicit ShareScreenPage(QWidget* parent = nullptr);
    ~ShareScreenPage() override;

    QSet<QWidget*> includeDragRegionWidgets() const;
    void onPagerStateChanged(bool active) override;
    void showListView(QStandardItemModel* model);
    void hiddenListView();

    QString filterText() const { return m_filterText; }
    QList<RecentMeetingInfo> recentMeetings() const { return m_recentMeetings; }
    QListView* recentView() const { return m_recentView; }
    bool isListeningForCallErrors() const { return m_listening; }
    Ui::ShareScreenPage* form() const { return ui; }

signals:
    void sigMeetingStart(QString meetingNumber, MeetingStartType type);

public slots:
    void onCallHistoryCallback(const QList<ZkCallRecord>& records);
    void on_arrow_buttton_clicked();
    void textChanged(const QString& text);
    void on_pushButton_clicked();
    void homeStackCurrentIndexChanged(int outStackIndex, int confStackIndex);
    void onCallError(int error);
    void listViewClick(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _setArrow(bool open);
    void _appendRow(QStandardItemModel* model, const RecentMeetingInfo& entry) const;
    void _listen(bool on);

    Ui::ShareScreenPage* ui = nullptr;
    QString m_filterText;
    QList<RecentMeetingInfo> m_recentMeetings;
    QListView* m_recentView = nullptr;
    bool m_listening = false;
};
