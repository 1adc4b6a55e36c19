/*
 * Shows two check boxes that mirror and change the state kept in AIFaceManager. The dialog holds
 * no settings itself: a tick goes straight to the manager, and _refresh() copies the manager's
 * state back at construction and on each sigFaceAuthChanged. Refreshing must not look like a
 * user's tick, so it runs with the boxes' signals blocked.
 */
#include "meeting/features/ZkFaceOptionsDialog.h"

#include "sdk/AIFaceManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The manager is used without a null check and is not owned here, so the caller must pass a valid
// one that stays alive as long as the dialog can refresh or be clicked.
ZkFaceOptionsDialog::ZkFaceOptionsDialog(AIFaceManager* faces, QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_faces(faces)
    , m_detection(new QCheckBox(this))
    , m_nameplate(new QCheckBox(this))
    , m_close(new QPushButton(QStringLiteral("✕"), this))
{
    setObjectName(QStringLiteral("ZkFaceOptionsDialog"));
    setWindowTitle(tr("人脸识别"));
    setFixedSize(300, 150);
    setStyleSheet(QStringLiteral("#ZkFaceOptionsDialog{background:#FFFFFF;}"
                                 "QLabel{color:#393946;font-size:14px;}"
                                 "QCheckBox{color:rgba(57,57,70,0.8);font-size:12px;}"
                                 "#bt_close{border:none;color:#999999;}"));
    auto* title = new QLabel(tr("人脸识别"), this);
    title->setObjectName(QStringLiteral("lb_title"));
    m_close->setObjectName(QStringLiteral("bt_close"));
    m_close->setFixedSize(24, 24);
    m_detection->setObjectName(QStringLiteral("cb_faceDetection"));
    m_detection->setText(tr("人脸检测"));
    m_nameplate->setObjectName(QStringLiteral("eb_check"));
    m_nameplate->setText(tr("广播本地电子铭牌"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(20, 8, 10, 20);
    body->setSpacing(12);
    body->addLayout(titleRow);
    body->addWidget(m_detection);
    body->addWidget(m_nameplate);
    body->addStretch(1);
    // Fills the boxes before their signals are connected, so opening the dialog changes nothing in
    // the manager.
    _refresh();
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_detection, &QCheckBox::toggled, m_faces, &AIFaceManager::lfdChecked);
    // The switch is remembered first, then the nameplate starts or stops.
    connect(m_nameplate, &QCheckBox::toggled, this, [this](bool on) {
        m_faces->switchEB(on);
        m_faces->lebChecked(on);
    });
    connect(m_faces, &AIFaceManager::sigFaceAuthChanged, this, &ZkFaceOptionsDialog::_refresh);
}

void ZkFaceOptionsDialog::_refresh()
{
    const bool allowed = m_faces->getEnableFace();
    // Both blockers last to the end of the method. Without them a refresh that alters a tick would
    // run the toggled handlers and write the displayed value back through lfdChecked() or
    // switchEB().
    const QSignalBlocker detection(m_detection);
    const QSignalBlocker nameplate(m_nameplate);
    // When permission is missing the box shows unticked, but the manager's own choice is not
    // touched, so the tick can return together with the permission.
    m_detection->setChecked(allowed && m_faces->isFaceDetectionChecked());
    m_nameplate->setChecked(m_faces->getEnableEB());
    m_detection->setEnabled(allowed);
    m_nameplate->setEnabled(allowed);
}
