#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class ZkDialog;
namespace Ui {
class MediaManualSettingPage;
}

// Which device the professional media options belong to.
enum ZkMediaManualType
{
    ZkMediaManualAudio = 0,
    ZkMediaManualVideo = 1,
};

// The professional media options: an expert overrides the media engine's
// automatic audio and video choices. Each pick is stored as a pair of numbers;
// the live ones go to the SDK at once, capture and render after a restart.
class MediaManualSettingPage : public QWidget
{
    Q_OBJECT

public:
    explicit MediaManualSettingPage(QWidget* parent = nullptr);
    ~MediaManualSettingPage() override;

    void setCurrentStackWidget(ZkMediaManualType type);
    ZkMediaManualType currentType() const { return m_type; }
    Ui::MediaManualSettingPage* form() const { return ui; }
    // The restore confirmation now open, null when none is.
    ZkDialog* restoreDialog() const;

signals:
    void mediaManualBack(ZkMediaManualType type);

public slots:
    void onComboActivated(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void init();
    void updateConfig();
    void _choose(QComboBox* list, int index);
    void _applyNotice();
    void _openRestoreConfirmation();
    void _restoreDefaults();
    QList<QComboBox*> _lists() const;

    ZkMediaManualType m_type = ZkMediaManualAudio;
    QPointer<ZkDialog> m_restoreDialog;
    Ui::MediaManualSettingPage* ui;
};
