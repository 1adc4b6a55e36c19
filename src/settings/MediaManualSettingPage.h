#pragma once

#include "ui/framework/BasePagerWidget.h"

// Which device the professional media options belong to.
enum ZkMediaManualType
{
    ZkMediaManualAudio = 0,
    ZkMediaManualVideo = 1,
};

// The frame of the professional media settings page in the home window's settings stack; its content
// comes with the settings pages themselves.
class MediaManualSettingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit MediaManualSettingPage(QWidget* parent = nullptr);

    void setCurrentStackWidget(ZkMediaManualType type);
    ZkMediaManualType currentType() const { return m_type; }
    void onPagerStateChanged(bool active) override;

signals:
    void mediaManualBack(ZkMediaManualType type);

private:
    ZkMediaManualType m_type = ZkMediaManualAudio;
};
