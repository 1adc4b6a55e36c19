/*
 * Builds a modal dialog of fixed size in the middle of the primary screen and reports the user's
 * answer through one signal with a yes or no. The buttons emit before they close the dialog, so a
 * listener connected directly runs while it is still open.
 */
#include "home/AVDefaultGuideDialog.h"

#include "home/HomeResources.h"

#include "ui_AVDefaultGuideDialog.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace {
// The same soft shadow as the first-video dialog's.
void addGuideShadow(QWidget* widget)
{
    // The widget takes ownership of the effect, so nobody has to delete it. With no offset the
    // shadow is even on all sides; its colour is black at alpha 77 of 255, about 30 percent.
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    shadow->setBlurRadius(5);
    widget->setGraphicsEffect(shadow);
}
} // namespace

AVDefaultGuideDialog::AVDefaultGuideDialog(QWidget* parent)
    : FramelessDialog(parent, false, true)
    , ui(new Ui::AVDefaultGuideDialog)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setFixedSize(420, 220);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_avdefaultguidedialog.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    addGuideShadow(ui->trueWidget);
    setModal(true);
    // Without a screen the position is left alone. On an available area of 1920 by 1040 at the
    // origin, the 420 by 220 dialog lands at 750, 410.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    // Closing and cancelling both turn the settings down, and both close the dialog.
    for (QPushButton* button : {static_cast<QPushButton*>(ui->bt_close), ui->bt_cancel}) {
        connect(button, &QPushButton::clicked, this, [this] {
            emit sigGoSetting(false);
            close();
        });
    }
    connect(ui->bt_gosetting, &QPushButton::clicked, this, [this] {
        emit sigGoSetting(true);
        close();
    });
}

AVDefaultGuideDialog::~AVDefaultGuideDialog()
{
    delete ui;
}

void AVDefaultGuideDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    FramelessDialog::changeEvent(event);
}
