/*
 * Shows the signed-in account as a floating card and offers its links and actions. The constructor
 * builds the card, fills it through updateUserInfo and then decides which buttons appear,
 * depending on the kind of deployment and on whether the account has an enterprise. The texts and
 * the picture are read from the SDK on each update, so the card keeps no copy of the account. The
 * actions hide the card and either open a web page or emit a signal for the owner to handle.
 */
#include "home/ProfileWidget.h"

#include "app/ZkApp.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui_ProfileWidget.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPushButton>
#include <QUrl>

namespace {
const char kProfileDefaultPhoto[] = ":/res/meeting/contact_big.png";
const char kProfileSiteAddress[] = "https://www.mivolane.test";

QString profileElided(const QLabel* label, const QString& text)
{
    // Measured against the label's width at this moment; text that fits comes back unchanged.
    return label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
}
} // namespace

ProfileWidget::ProfileWidget(QWidget* parent)
    : BaseWidget(parent, false, false)
    , ui(new Ui::ProfileWidget)
{
    ui->setupUi(this);
    setStyleSheet(BaseWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_profilewidget.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    // The account's texts come from the service: never rich text.
    for (QLabel* label : {ui->lb_name, ui->lb_phone, ui->lb_companyname})
        label->setTextFormat(Qt::PlainText);

    // The shadow is drawn outside trueWidget's edge, which shows only because the card's own
    // background is translucent.
    auto* shadow = new QGraphicsDropShadowEffect(ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#4D000000")));
    shadow->setBlurRadius(10);
    ui->trueWidget->setGraphicsEffect(shadow);

    ui->widget_head->setStyleSheet(QStringLiteral("QWidget{border-radius:25px;}"));
    // Created after the form so that it lies over the picture.
    m_headButton = new QPushButton(ui->widget_head);
    m_headButton->setObjectName(QStringLiteral("btn_info_head"));
    // A side of 50 with a radius of 25 makes the button a full circle over the picture.
    m_headButton->setFixedSize(50, 50);
    m_headButton->move(0, 0);
    m_headButton->setStyleSheet(QStringLiteral("QPushButton{border-radius:25px;}"));
    ui->profileWidget->enableCircleImage();

    updateUserInfo();
    connect(m_headButton, &QPushButton::clicked, this, &ProfileWidget::editUserInfoClicked);
    // Connected by hand: this widget's own signals are named like slots, which
    // the form's automatic connection would warn about.
    connect(ui->btn_profile_download, &QPushButton::clicked, this, &ProfileWidget::on_btn_profile_download_clicked);
    connect(ui->btn_profile_guide, &QPushButton::clicked, this, &ProfileWidget::on_btn_profile_guide_clicked);
    connect(ui->btn_profile_create, &QPushButton::clicked, this, &ProfileWidget::on_btn_profile_create_clicked);

    const bool privateDeployment = ZkApp::isPrivate();
    // SetFixedSize ties the card to its layout's size hint, so it shrinks when the private
    // deployment's hidden buttons leave the layout.
    const QLayout::SizeConstraint constraint = privateDeployment ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint;
    ui->verticalLayout_10->setSizeConstraint(constraint);
    ui->verticalLayout->setSizeConstraint(constraint);
    ui->btn_profile_guide->setVisible(!privateDeployment);
    ui->btn_profile_download->setVisible(!privateDeployment);
    // A nonzero value means the account already belongs to an enterprise, so creating one is not
    // offered.
    if (KorvSdkAdaptor::getInstance()->getEnterpriseInfo().value != 0) {
        ui->btn_profile_create->hide();
        ui->widget->setVisible(!privateDeployment);
        ui->line->setVisible(!privateDeployment);
    } else {
        ui->btn_profile_create->show();
    }
}

ProfileWidget::~ProfileWidget()
{
    delete ui;
}

QString ProfileWidget::phoneWithoutAreaCode(const QString& phone)
{
    // Cuts at the first hyphen only: "86-138-0000" gives "138-0000", and a number without a hyphen
    // is returned whole.
    const int hyphen = phone.indexOf(QLatin1Char('-'));
    return hyphen < 0 ? phone : phone.mid(hyphen + 1);
}

// Can be called again at any time after setupUi; it refreshes the picture and the texts together.
void ProfileWidget::updateUserInfo()
{
    updateUserPhoto();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ui->lb_name->setText(profileElided(ui->lb_name, sdk->getUserName()));
    ui->lb_phone->setText(phoneWithoutAreaCode(sdk->signedInAccount().phoneNumber));
    const QString enterprise = QString::fromUtf8(sdk->getEnterpriseInfo().text2.c_str());
    if (!enterprise.isEmpty())
        ui->lb_companyname->setText(profileElided(ui->lb_companyname, enterprise));
}

void ProfileWidget::updateUserPhoto()
{
    const QString avatar = KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl;
    // Set before the address, so the fallback is in place if loading fails. An account without a
    // picture loads the same image directly.
    ui->profileWidget->setFailedPixmap(QString::fromLatin1(kProfileDefaultPhoto));
    ui->profileWidget->setUrl(avatar.isEmpty() ? QString::fromLatin1(kProfileDefaultPhoto) : avatar, false, false);
}

bool ProfileWidget::isShouldIntercept(QObject* obj)
{
    Q_UNUSED(obj);
    // True while the mouse is outside the card, whichever object is passed in.
    return !testAttribute(Qt::WA_UnderMouse);
}

void ProfileWidget::editUserInfoClicked()
{
    // Hidden first, so the card is already gone when a directly connected receiver opens something
    // of its own.
    hide();
    emit on_edit_user_info_clicked(QString());
}

void ProfileWidget::on_btn_profile_download_clicked()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kProfileSiteAddress) + QStringLiteral("/download")));
    hide();
}

void ProfileWidget::on_btn_profile_guide_clicked()
{
    QUrl guide(QString::fromLatin1(kProfileSiteAddress) + QStringLiteral("/support/tutorial"));
    // Set through QUrl so that it becomes the part after "#", which selects a place within the
    // page.
    guide.setFragment(QStringLiteral("MAC-client"));
    QDesktopServices::openUrl(guide);
    hide();
}

void ProfileWidget::on_btn_profile_create_clicked()
{
    emit on_profile_create_clicked();
    hide();
}

void ProfileWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    BaseWidget::changeEvent(event);
}
