/*
 * Stacks a round picture, a ring and a see-through button in one widget and drives the two popups
 * behind it. A click on the button toggles the profile card; the card's signal opens the avatar
 * editor, and the editor's upload signal refreshes the picture both here and on the card. While
 * this widget is shown it filters the events of the whole application, so that a press elsewhere
 * can close the card.
 */
#include "home/HomeAvaterWidget.h"

#include "home/EditUserHeadWidget.h"
#include "home/ProfileWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/FrameLayout.h"
#include "ui/widgets/ZkImageView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
const char kHomeAvatarDefault[] = ":/res/home/contact_big.png";
} // namespace

HomeAvaterWidget::HomeAvaterWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new FrameLayout(2 * m_ringWidth);
    layout->setAlignment(Qt::AlignCenter);
    setLayout(layout);
    m_image = new ZkImageView(this);
    m_image->enableCircleImage();
    layout->addWidget(m_image);
    updateUserPhoto();
    // Created after the picture, so as the later sibling it lies on top and receives the clicks.
    m_button = new QPushButton(this);
    m_button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &HomeAvaterWidget::popupProfileWidget);

    // Floats over the home window's pages, not inside the module bar.
    QWidget* host = parent;
    // Climbs at most two levels above the parent and stops early at a top-level widget; a null
    // parent leaves the card without a host.
    for (int level = 0; level < 2 && host && host->parentWidget(); ++level)
        host = host->parentWidget();
    m_profile = new ProfileWidget(host);
    m_profile->hide();
    connect(m_profile, &ProfileWidget::on_edit_user_info_clicked, this, &HomeAvaterWidget::showEditUserInfoDialog);
    connect(m_profile, &ProfileWidget::on_profile_create_clicked, this, &HomeAvaterWidget::onProfileCreateClicked);
    connect(m_profile, &ProfileWidget::onEditedUserPhotoError, this, &HomeAvaterWidget::onEditedUserPhotoError);
}

HomeAvaterWidget::~HomeAvaterWidget()
{
    // eventFilter reads m_profile, so the filter has to go before the card is deleted.
    qApp->removeEventFilter(this);
    m_profile->hide();
    delete m_profile;
    if (m_editor) {
        if (m_editor->isVisible())
            m_editor->close();
        delete m_editor.data();
    }
}

void HomeAvaterWidget::updateUserPhoto()
{
    const QString avatar = KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl;
    m_image->setFailedPixmap(QString::fromLatin1(kHomeAvatarDefault));
    // An account without an avatar address gets the built-in picture as its normal picture, not
    // just as the fallback.
    m_image->setUrl(avatar.isEmpty() ? QString::fromLatin1(kHomeAvatarDefault) : avatar, false, false);
}

void HomeAvaterWidget::popupProfileWidget()
{
    if (!m_profile->isHidden()) {
        m_profile->hide();
        return;
    }
    if (QWidget* bar = parentWidget())
        m_profile->move(bar->x() + bar->width() + 2, bar->y() + 24);
    m_profile->updateUserInfo();
    m_profile->show();
}

void HomeAvaterWidget::showEditUserInfoDialog(QString path)
{
    // The editor is built on first use and its signals are connected only then, so opening it
    // again does not double the connections.
    if (!m_editor) {
        m_editor = new EditUserHeadWidget(window());
        m_editor->setObjectName(QStringLiteral("EditUserHeadWidget"));
        connect(m_editor, &EditUserHeadWidget::sig_upload_user_photo_clicked, this,
                &HomeAvaterWidget::updateUserPhoto);
        connect(m_editor, &EditUserHeadWidget::sig_upload_user_photo_clicked, m_profile,
                &ProfileWidget::updateUserPhoto);
        connect(m_editor, &EditUserHeadWidget::onEditedUserPhotoError, this,
                &HomeAvaterWidget::onEditedUserPhotoError);
    }
    if (!path.isEmpty())
        m_editor->onLoadImage(path);
    else
        m_editor->onReLoadImage();
    m_editor->show();
}

bool HomeAvaterWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Qt hands a press to the QWidgetWindow before the widget under the mouse; skipping that
    // object lets the test run on the real target. Returning true eats the press, so the click
    // that closes the card does nothing else.
    if (event->type() == QEvent::MouseButtonPress && watched != this && watched != m_profile
        && !watched->inherits("QWidgetWindow") && !m_profile->isHidden() && m_profile->isShouldIntercept(watched)) {
        m_profile->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HomeAvaterWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, m_ringWidth));
    painter.translate(width() / 2, height() / 2);
    // Angles count in sixteenths of a degree, so 5760 is the full 360.
    painter.drawArc(m_ringRect, 0, 5760);
}

void HomeAvaterWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const qreal side = qMin(width(), height());
    // The rectangle is centred on the origin because paintEvent moves the origin to the middle. A
    // 40 by 40 widget with ring width 1 gives (-19, -19, 38, 38), which keeps the stroke inside
    // the edges.
    m_ringRect = QRectF(m_ringWidth - side / 2, m_ringWidth - side / 2, side - 2 * m_ringWidth, side - 2 * m_ringWidth);
}

void HomeAvaterWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Installing the same filter twice does not make it run twice, so repeated shows need no
    // guard.
    qApp->installEventFilter(this);
}

void HomeAvaterWidget::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}
