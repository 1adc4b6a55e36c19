#include "home/ZkRejoinConfDialog.h"

#include "home/HomeResources.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkUiCompat.h"

#include "ui_ZkRejoinConfDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

ZkRejoinConfDialog::ZkRejoinConfDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , ui(new Ui::ZkRejoinConfDialog)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    if (!parent) {
        QScreen* screen = ZkUiCompat::screenAt(pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    }
    setWindowFlags(windowFlags() | Qt::WindowType(0x12));
    setStyleSheet(ZkFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_dialog_rejoinmeeting.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(ui->content);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    ui->content->setGraphicsEffect(shadow);
    setModal(true);
    connect(ui->okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ZkRejoinConfDialog::~ZkRejoinConfDialog()
{
    delete ui;
}

bool ZkRejoinConfDialog::modalFromContainer(const QWidget& container)
{
    Q_UNUSED(container);
    return exec() == QDialog::Accepted;
}
