/*
 * Builds a page around one centred sign-out button. Clicking it runs the logout first and emits
 * the signal afterwards, so listeners act once the logout call has returned.
 */
#include "home/CommonSettingsPage.h"

#include "sdk/KorvSdkAdaptor.h"

#include <QPushButton>
#include <QVBoxLayout>

CommonSettingsPage::CommonSettingsPage(QWidget* parent)
    : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("CommonSettingsPage"));
    m_logout = new QPushButton(tr("退出登录"), this);
    m_logout->setObjectName(QStringLiteral("bt_logout"));
    m_logout->setFixedSize(160, 34);
    auto* layout = new QVBoxLayout(this);
    // Equal stretches above and below keep the button in the middle at any page height.
    layout->addStretch();
    layout->addWidget(m_logout, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(m_logout, &QPushButton::clicked, this, [this] {
        KorvSdkAdaptor::getInstance()->logout();
        emit sigLogout();
    });
}

void CommonSettingsPage::forbidChangeName(bool forbid)
{
    // Only remembers the flag; it takes effect through callers of isNameChangeForbidden().
    m_nameChangeForbidden = forbid;
}

void CommonSettingsPage::commonSettingViewAppear() {}

void CommonSettingsPage::commonSettingViewDisappear() {}

void CommonSettingsPage::closeReady() {}

void CommonSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
