#pragma once

#include "ui/framework/BaseWidget.h"

// The home window's cloud-folder page. The service's folder is not shown on
// it yet; the home window already switches to it and asks it to refresh.
class FolderPage : public BaseWidget
{
    Q_OBJECT

public:
    FolderPage(const QString& url, QWidget* parent = nullptr);

    // Sorted by the time the service cleans recordings up, when asked.
    void updatePage(bool sortByCleanTime);

signals:
    void sigLoadFinished();
};
