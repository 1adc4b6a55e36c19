#pragma once

#include <QObject>

// The process-wide forced-upgrade flag: set while a forced prompt is shown,
// cleared by every successful check result.
class login_upgrade_manager : public QObject
{
    Q_OBJECT

public:
    static login_upgrade_manager* getInstance();

    bool isForceUpgrade() const { return m_forceUpgrade; }
    void setIsForceUpgrade(bool force) { m_forceUpgrade = force; }

private:
    login_upgrade_manager() = default;

    bool m_forceUpgrade = false;
};
