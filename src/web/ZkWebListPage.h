#pragma once

#include <QString>

class MyLiveWebEnginePage;
class QGridLayout;
class QWidget;
class ZkWebView;

// What the home window's list pages (my meetings, live, contacts) share: a
// margin-less grid holding one web view whose page hands call, host and live
// links over. The view is made with `viewParent` and then placed in the grid.
class ZkWebListPage
{
public:
    struct Parts
    {
        QGridLayout* layout = nullptr;
        ZkWebView* view = nullptr;
        MyLiveWebEnginePage* page = nullptr;
    };

    static Parts build(QWidget* owner, const QString& objectName, const QString& title, QWidget* viewParent);
};
