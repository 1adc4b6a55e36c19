#include "web/AddressBookPage.h"

AddressBookPage::AddressBookPage(const QString& url, QWidget* parent)
    : BasePagerWidget(parent)
{
    // The address is the address book's, which this page does not load yet.
    Q_UNUSED(url)
    setObjectName(QStringLiteral("AddressBookPage"));
    setWindowTitle(tr("Form"));
}

void AddressBookPage::refreshWeb()
{
    // Nothing loaded, nothing to reload.
}

void AddressBookPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active)
}
