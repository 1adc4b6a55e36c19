/*
 * Builds a centred modal dialog with a shadowed container and two buttons. Both end it with result
 * 1, so only the argument of sigCall188, emitted just before, tells closing from calling.
 */
#include "home/FirstVideoDialog.h"

#include "home/HomeResources.h"

#include "ui_FirstVideoDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

FirstVideoDialog::FirstVideoDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , ui(new Ui::FirstVideoDialog)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    resize(440, 234);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_firstvideodialog.qss")));
    // Centring uses size(), so the resize above has to come first; without a screen the dialog is
    // not placed here.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(ui->container);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(5);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    // The container takes ownership of the effect, so nothing deletes it by hand.
    ui->container->setGraphicsEffect(shadow);
    ui->label->setScaledContents(true);
    connect(ui->bt_close, &QPushButton::clicked, this, [this] {
        emit sigCall188(true);
        done(1);
    });
    connect(ui->bt_call188, &QPushButton::clicked, this, [this] {
        emit sigCall188(false);
        done(1);
    });
}

FirstVideoDialog::~FirstVideoDialog()
{
    delete ui;
}
