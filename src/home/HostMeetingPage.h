#pragma once

#include "app/ZkCallRecord.h"
#include "ui/framework/BasePagerWidget.h"

#include <QPointer>
#include <QSet>

class CompereWindow;
class HostMeetingItem;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace Ui {
class HostMeetingPage;
}

namespace KorvSDK {
struct ZkCloudMeetingRoomResult;
}

// Opens the host console for a typed or recent meeting number, or for the
// user's own cloud meeting room. It places no call itself.
class HostMeetingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit HostMeetingPage(QWidget* parent = nullptr);
    ~HostMeetingPage() override;

    void refreshMeetingnNumber();
    QSet<QWidget*> includeDragRegionWidgets() const;
    void onPagerStateChanged(bool active) override;
    // The host console this page opened; the home window hides it, hands it
    // to a meeting window or disposes of it.
    bool isCompereWindowVisible();
    void hideCompereWindow();
    CompereWindow* getCompereWindow();
    void hideAndResetCompereWindow();
    // Forgets the console a meeting window now disposes of.
    void destroyCompereWindow();
    void openCompereWindow(const QString& title, const QString& url);
    QListView* listView();
    void setListViewVisible(bool visible);
    void clearData();

    Ui::HostMeetingPage* form() const { return ui; }
    QSortFilterProxyModel* historyProxy() const { return m_historyProxy; }
    HostMeetingItem* historyDelegate() const { return m_historyDelegate; }
    // The number whose console was asked for last, empty once answered.
    QString pendingNumber() const { return m_pendingNumber; }

public slots:
    void onCallHistoryCallback(const QList<ZkCallRecord>& records);
    void onTextChanged(const QString& arg);
    void onListViewDidClicked(const QModelIndex& index);
    void onHostMeeting();
    void onHostMineMeeting();
    void onUpdateUserProfile();
    void onHostMeetingUrl(const QString& url);
    void onConfConfigJson(const KorvSDK::ZkCloudMeetingRoomResult& result);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _requestConsole(const QString& number);
    QString _titleFor(const QString& number, const QString& url) const;
    void _setArrow(bool open);

    Ui::HostMeetingPage* ui = nullptr;
    QStandardItemModel* m_historyModel = nullptr;
    QSortFilterProxyModel* m_historyProxy = nullptr;
    QListView* m_historyView = nullptr;
    HostMeetingItem* m_historyDelegate = nullptr;
    QString m_pendingNumber;
    // Fault mended: a meeting window may delete the console handed to it
    // before the page is told to forget it; a plain pointer then dangled and
    // the next visibility check of an incoming call crashed.
    QPointer<CompereWindow> compereWindow;
};
