#include "web/FolderPage.h"

FolderPage::FolderPage(const QString& url, QWidget* parent)
    : BaseWidget(parent, false, false)
{
    // The address is the folder page's, which this page does not load yet.
    Q_UNUSED(url)
    setObjectName(QStringLiteral("FolderPage"));
    setWindowTitle(tr("Form"));
}

void FolderPage::updatePage(bool sortByCleanTime)
{
    // Nothing loaded, nothing to rebuild.
    Q_UNUSED(sortByCleanTime)
}
