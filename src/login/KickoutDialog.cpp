/*
 * Builds the forced-offline dialog, maps its three buttons to a dialog result, and lets the caller
 * choose one of two explanations through setKickoutByAuthFail, which is to be called before
 * showing it.
 */
#include "login/KickoutDialog.h"

#include "login/LoginResources.h"
#include "ui_KickoutDialog.h"

#include <QGraphicsDropShadowEffect>

KickoutDialog::KickoutDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), m_ui(new Ui::KickoutDialog)
{
    LoginResources::ensureLoaded();
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_kickout.qss")));
    // The shadow falls outside trueWidget, so the window around it must be see-through. A zero
    // offset spreads it evenly on all sides.
    setAttribute(Qt::WA_TranslucentBackground);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::gray);
    shadow->setBlurRadius(5);
    m_ui->trueWidget->setGraphicsEffect(shadow);

    connect(m_ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->generalSnconflictOKButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->generalReLoginButton, &QPushButton::clicked, this, &QDialog::accept);
}

KickoutDialog::~KickoutDialog()
{
    delete m_ui;
}

void KickoutDialog::setKickoutByAuthFail(bool authFail)
{
    m_ui->label->setText(authFail
        ? tr("您的登录认证已经失效，请重新登录")
        : tr("您的账号在另一地点登录，您被迫下线，如果这不是您本人的操作，那么您的密码很可能已经泄露，建议您修改密码。"));
}
