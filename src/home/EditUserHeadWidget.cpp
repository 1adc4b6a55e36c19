/*
 * Edits and uploads the signed-in account's avatar. The canvas widget_edit holds the picture; when
 * its square changes it emits sigImgFromRect, and grabImgFromWidget writes the square to the file
 * named by getProfilePath and shows it in the preview. Saving hands that file to the SDK, whose
 * result comes back through onUpdatePhotoResult and closes the dialog on success. Closing deletes
 * the file's folder, so a save leaves the dialog open until the result arrives.
 */
#include "home/EditUserHeadWidget.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkTypes.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui_EditUserHeadWidget.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QSettings>
#include <QStyle>

namespace {
const char kEditorDefaultPhoto[] = ":/res/meeting/contact_big.png";
const char kEditorPlaceholder[] = ":/res/meeting/contact_edit_profile.png";

// Turns any text into 32 hex digits, which can serve as a file name where a URL with its slashes
// cannot.
QString editorMd5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
} // namespace

EditUserHeadWidget::EditUserHeadWidget(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::EditUserHeadWidget)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_styleText = AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_edituserinfo.qss"));
    setStyleSheet(m_styleText);

    ui->profileEditShow->setFailedPixmap(QString::fromLatin1(kEditorDefaultPhoto));
    ui->profileEditShow->setUrl(KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl, false, false);
    // Runs before sigImgFromRect is connected, so this first load fills the canvas without writing
    // a file or changing the preview.
    getCachePath();

    connect(ui->profileEditShow, &ZkImageView::sigImageLoadFinished, this, &EditUserHeadWidget::getCachePath);
    // sliderMoved fires only while the handle is held, so the setValue in _syncSlider after a
    // button click does not come back as a zoom.
    connect(ui->zoomSlider, &QSlider::sliderMoved, this, &EditUserHeadWidget::onZoomValueChanged);
    connect(ui->widget_edit, &EditUserProfileWidget::sigImgFromRect, this, &EditUserHeadWidget::grabImgFromWidget);

    qRegisterMetaType<KorvSDK::ZkUserProfileType>("ZkUserProfileType");
    qRegisterMetaType<KorvSDK::ZkUpdateProfileResult>("ZkUpdateProfileResult");
    QScreen* screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

EditUserHeadWidget::~EditUserHeadWidget()
{
    delete ui;
}

QString EditUserHeadWidget::settingsPath()
{
    return QStringLiteral("./ZkSetting.ini");
}

// Loads the canvas from the avatar cache, where the file name is the MD5 of the avatar's URL. The
// file is decoded as a test, so a missing or unreadable one gives the placeholder.
void EditUserHeadWidget::getCachePath()
{
    const QString folder = ZkConfig::avatarDirectory();
    QDir().mkpath(folder);
    const QString url = KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl;
    const QString cached = folder + QDir::separator() + editorMd5(url);
    if (QImageReader(cached).read().isNull())
        ui->widget_edit->onLoadImage(QString::fromLatin1(kEditorPlaceholder));
    else
        ui->widget_edit->onLoadImage(cached);
}

void EditUserHeadWidget::onLoadImage(const QString& path)
{
    // Set before the canvas loads: loading emits sigImgFromRect at once, and the grab it starts
    // picks the file format from this path.
    m_chosenPath = path;
    ui->widget_edit->onLoadImage(path);
}

void EditUserHeadWidget::onReLoadImage()
{
    getCachePath();
    const QString url = KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl;
    ui->profileEditShow->setFailedPixmap(QString::fromLatin1(kEditorDefaultPhoto));
    ui->profileEditShow->setUrl(url.isEmpty() ? QString::fromLatin1(kEditorDefaultPhoto) : url, false, false);
    _syncSlider();
}

void EditUserHeadWidget::_syncSlider()
{
    // Inverse of the canvas's value / 100 + 1: a zoom of 1.5 puts the slider at 50.
    ui->zoomSlider->setValue(int((ui->widget_edit->getZoomValue() - 1) * 100));
}

void EditUserHeadWidget::onZoomValueChanged(double value)
{
    ui->widget_edit->onZoomValueChanged(value);
}

void EditUserHeadWidget::on_btn_upload_clicked()
{
    QSettings settings(settingsPath(), QSettings::IniFormat);
    const QString lastFolder = settings.value(QStringLiteral("ZkLastFilePath")).toString();
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Open Image"), lastFolder,
                                                      tr("Images (*.png *.xpm *.bmp *.jpg *.jpeg)"));
    if (name.isEmpty())
        return;
    if (!QFile::exists(name)) {
        emit onEditedUserPhotoError();
        return;
    }
    // Only the folder is kept, /home/a/b.png giving /home/a, and it is kept even if the picture
    // then fails to decode.
    settings.setValue(QStringLiteral("ZkLastFilePath"), name.left(name.lastIndexOf(QLatin1Char('/'))));
    if (QImage(name).isNull()) {
        emit onEditedUserPhotoError();
        return;
    }
    m_chosenPath = name;
    ui->widget_edit->onLoadImage(name);
    _syncSlider();
}

void EditUserHeadWidget::on_btn_max_clicked()
{
    ui->widget_edit->onZoomInImage();
    _syncSlider();
}

void EditUserHeadWidget::on_btn_min_clicked()
{
    ui->widget_edit->onZoomOutImage();
    _syncSlider();
}

QString EditUserHeadWidget::_avatarSuffix()
{
    // Without a chosen picture the format of the last grabbed square is used again; if that file
    // does not exist yet, the result is png.
    const QString source = m_chosenPath.isEmpty() ? getProfilePath() : m_chosenPath;
    const QByteArray format = QImageReader(source).format();
    if (format.isEmpty()) {
        UILogImpl("UI", 2, "%s path = %s", __func__, qUtf8Printable(source));
        return QStringLiteral("png");
    }
    return QString::fromLatin1(format);
}

// The file name depends only on the account, so a grab and a later save meet at the same file. The
// call also creates the folder and records it in m_profileDirectory, which closeEvent deletes.
QString EditUserHeadWidget::getProfilePath()
{
    m_profileDirectory = ZkConfig::profileDirectory();
    QDir().mkpath(m_profileDirectory);
    const KorvSdkSignedInAccount& account = KorvSdkAdaptor::getInstance()->signedInAccount();
    return m_profileDirectory + QDir::separator() + editorMd5(account.text8 + QString::number(account.userId));
}

void EditUserHeadWidget::grabImgFromWidget()
{
    // Grabbing paints the canvas at once, a pending zoom included. With a device pixel ratio of 2
    // the 270×270 square comes out as 540×540 pixels.
    const QPixmap square = ui->widget_edit->grab(QRect(QPoint(0, 0), ui->widget_edit->size()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded into memory first, because _avatarSuffix may have to read the same file that is
    // truncated below.
    square.save(&buffer, _avatarSuffix().toLatin1().constData(), 100);
    const QString path = getProfilePath();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
    ui->profileEditShow->setSucceedPixmap(square);
}

void EditUserHeadWidget::on_btn_save_clicked()
{
    const QString path = getProfilePath();
    if (path.isEmpty()) {
        UILogImpl("UI", 2, "%s profilePath is empty", __func__);
        emit sig_upload_user_photo_clicked();
        close();
        return;
    }
    KorvSdkAdaptor::getInstance()->updateProfile(KorvSDK::ZkUserProfileAvatar, path.toUtf8().constData());
}

void EditUserHeadWidget::onUpdatePhotoResult(const KorvSDK::ZkUpdateProfileResult& result)
{
    if (result.profileType != KorvSDK::ZkUserProfileAvatar)
        return;
    const QString value = QString::fromUtf8(result.text.c_str());
    if (result.resultCode != 0) {
        UILogImpl("UI", 2, "%s error = %d, profilePicture = %s", __func__, result.resultCode, qUtf8Printable(value));
        emit onEditedUserPhotoError();
        return;
    }
    // Stored before the signal, so that a listener reading the account finds the new URL.
    KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl = value;
    emit sig_upload_user_photo_clicked();
    close();
}

void EditUserHeadWidget::on_btn_cancel_clicked()
{
    close();
}

void EditUserHeadWidget::on_btn_close_clicked()
{
    close();
}

void EditUserHeadWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Taken here, a move neither drags the editor nor reaches the home window below it.
    Q_UNUSED(event)
}

void EditUserHeadWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void EditUserHeadWidget::showEvent(QShowEvent* event)
{
    // Show events can come more than once before a close, after minimising for instance; the
    // unique connection keeps one result from being handled twice.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigUpdateProfileResult, this,
            &EditUserHeadWidget::onUpdatePhotoResult, Qt::UniqueConnection);
    QDialog::showEvent(event);
    setStyleSheet(m_styleText);
}

void EditUserHeadWidget::closeEvent(QCloseEvent* event)
{
    disconnect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigUpdateProfileResult, this,
               &EditUserHeadWidget::onUpdatePhotoResult);
    QDialog::closeEvent(event);
    // Asked before the deletion, after which the folder could no longer be found.
    const bool existed = !m_profileDirectory.isEmpty() && QDir(m_profileDirectory).exists();
    ZkTools::deleteFileOrFolder(m_profileDirectory);
    if (existed)
        UILogImpl("UI", 2, "%s AppDataLoca isDeleted is True", "closeEvent");
}

void EditUserHeadWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    _moveToCenter();
}

void EditUserHeadWidget::_moveToCenter()
{
    // m_centerOn turns null when its widget is destroyed, and the parent then takes over.
    QWidget* reference = m_centerOn ? m_centerOn.data() : parentWidget();
    if (!reference)
        return;
    // geometry() is in screen coordinates only for a top-level window, so the reference has to be
    // one. With x 100 and width 800, a dialog 400 wide goes to 100 + 200 = 300.
    const QRect area = reference->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
