/*
 * Drives the home window's avatar, the profile card it opens and the picture editor as real
 * widgets, with a fake SDK in place of the service. The fake is plugged into the process-wide
 * adaptor once, and init() then builds a new HomeWidget for every test. The account record lives
 * in the adaptor and outlasts that window, so what one test writes there must be cleared before it
 * can colour the next. Editor tests load generated pictures and compare the canvas with them or
 * with the crop file pixel by pixel. Uploads are checked in two halves: the request the fake
 * recorded, and an answer handed straight to the adaptor's callback.
 */
#include "app/ZkConfig.h"
#include "home/EditUserHeadWidget.h"
#include "home/EditUserProfileWidget.h"
#include "home/HomeAvaterWidget.h"
#include "home/HomeWidget.h"
#include "home/ProfileWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"

#include "ui_EditUserHeadWidget.h"
#include "ui_HomeWidget.h"
#include "ui_ProfileWidget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// A picture whose every pixel differs from its neighbours, so that a shifted
// or rescaled crop cannot match by chance.
QString writePicture(const QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    // Each channel wraps at 256: pixel (300, 10) gets red 44, green 10 and blue (2100 + 130) % 256
    // = 182. PNG is lossless, so the values survive saving and loading.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    const QString path = dir.filePath(name);
    picture.save(path, "PNG");
    return path;
}

// Answers the next file dialog with `path`, as the user would pick it.
void pickInTheNextFileDialog(const QString& path)
{
    // Arm this before the click that opens the dialog: that click returns only once the dialog is
    // done, so the answer has to come from a timer running in the dialog's own event loop. The
    // timer keeps polling until it has answered one dialog, so call this once per expected dialog.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                // selectFile() leaves a focused name field alone, so the name is typed
                // into the field as a user would.
                const QFileInfo file(path);
                // The folder goes first, because only the bare file name is typed and it is
                // resolved against the dialog's current folder.
                dialog->setDirectory(file.absolutePath());
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return;
                name->setText(file.fileName());
                // Nothing is selected yet, so leave the dialog open and try again at the next
                // tick, 20 ms later.
                if (dialog->selectedFiles().isEmpty())
                    return;
                // accept() is protected in QFileDialog but public in QDialog; the call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();
                // The timer is still delivering its timeout here, so it is deleted later rather
                // than at once.
                poll->deleteLater();
                return;
            }
        }
    });
    poll->start();
}

// Counts the uploads the fake has recorded since its last clearRequests(). The list is held in a
// local so that both iterators belong to the same one.
int uploadRequests(const FakeKorvSdk& sdk)
{
    const QList<FakeKorvSdk::Request> requests = sdk.requests();
    return int(std::count_if(requests.cbegin(), requests.cend(),
                             [](const FakeKorvSdk::Request& request) { return request.name == "updateProfile"; }));
}

// Plays the service's answer without any upload having been requested. Code 0 means accepted and
// `url` is then the new picture's address; the tests use 17 with an empty address for a refusal.
void answerUpload(int code, const char* url)
{
    ZkUpdateProfileResult result;
    result.resultCode = code;
    result.profileType = ZkUserProfileAvatar;
    result.text = ZkString(url);
    static_cast<IKorvSDKCallbacks*>(adaptor())->onUpdateProfileResult(result);
}
} // namespace

// The home window's avatar, its profile card and the avatar editor.
class TestProfileAvatar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signInAnswerGivesPictureAndPhone();
    void phoneDropsTheAreaCode_data();
    void phoneDropsTheAreaCode();
    void avatarClickTogglesTheCard();
    void outsidePressClosesTheCardAndIsSwallowed();
    void serviceTextsArePlain();
    void pictureIsFittedAndZoomedWithinLimits();
    void fittedPictureFillsTheSquare();
    void cropFileEqualsTheShownSquare();
    void reopeningReloadsTheAvatar();
    void uploadAnswers();

private:
    FakeKorvSdk m_sdk;
    ZkTest::RecordingNavigator m_navigator;
    // Becomes null by itself when cleanup() deletes the window.
    QPointer<HomeWidget> m_home;
    // Shared by all tests and removed with the test object, so each picture needs a file name of
    // its own.
    QTemporaryDir m_pictures;
};

void TestProfileAvatar::initTestCase()
{
    // The fake has to be in place before init(), so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkWindowNavigator::install(&m_navigator);
    ZkTest::signInAs(m_sdk, 21);
    QVERIFY(m_pictures.isValid());
}

void TestProfileAvatar::init()
{
    // An address left by an earlier test would otherwise be the new window's starting picture. The
    // phone number is not cleared here; a test that sets one leaves it empty itself.
    adaptor()->signedInAccount().avatarUrl.clear();
    m_home = new HomeWidget(nullptr);
    m_home->resize(960, 640);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestProfileAvatar::cleanup()
{
    delete m_home.data();
    // Objects released with deleteLater() are destroyed now, so that none of them lives on into
    // the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestProfileAvatar::signInAnswerGivesPictureAndPhone()
{
    // The service's account record: picture address third, phone fifth.
    const QString picture = writePicture(m_pictures, QStringLiteral("signed-in.png"), QSize(64, 64));
    ZkAccountInfo info;
    info.userId = 21;
    info.text3 = ZkString(picture.toUtf8().constData());
    info.text5 = ZkString("+86-13900000002");
    adaptor()->signedInAccount().copyFrom(info, true);
    QCOMPARE(adaptor()->signedInAccount().avatarUrl, picture);
    // The account keeps the number whole; the area code is dropped only for display, as the card's
    // label shows below.
    QCOMPARE(adaptor()->signedInAccount().phoneNumber, QStringLiteral("+86-13900000002"));

    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    avatar->updateUserPhoto();
    QCOMPARE(avatar->imageView()->url(), picture);
    avatar->popupProfileWidget();
    QCOMPARE(avatar->profileWidget()->form()->lb_phone->text(), QStringLiteral("13900000002"));
    QCOMPARE(avatar->profileWidget()->form()->profileWidget->url(), picture);
    // The name and number keep clear of the picture on their left and of the card's right edge.
    Ui::ProfileWidget* card = avatar->profileWidget()->form();
    for (QLabel* label : {card->lb_name, card->lb_phone}) {
        // Label and picture are both mapped into the card's coordinates, since positions relative
        // to different parents can't be compared.
        const QRect text(label->mapTo(card->trueWidget, QPoint(0, 0)), label->size());
        const QRect picture(card->widget_head->mapTo(card->trueWidget, QPoint(0, 0)), card->widget_head->size());
        QVERIFY2(text.left() - picture.right() >= 10, qPrintable(label->objectName()));
        // QRect::right() is the last column inside the rectangle, hence the - 1: in a card 250
        // wide, a label ending at column 239 leaves 250 - 1 - 239 = 10 free columns.
        QVERIFY2(card->trueWidget->width() - 1 - text.right() >= 10, qPrintable(label->objectName()));
    }
    adaptor()->signedInAccount().phoneNumber.clear();
}

void TestProfileAvatar::phoneDropsTheAreaCode_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("area code") << "86-13800000001" << "13800000001";
    QTest::newRow("no hyphen") << "13800000001" << "13800000001";
    // Only the part up to the first hyphen goes; later hyphens belong to the number.
    QTest::newRow("two hyphens") << "86-138-0000" << "138-0000";
    QTest::newRow("empty") << "" << "";
}

void TestProfileAvatar::phoneDropsTheAreaCode()
{
    QFETCH(QString, phone);
    QFETCH(QString, shown);
    // The card's text is read after it opens, so the number must be in the account before
    // popupProfileWidget() is called.
    adaptor()->signedInAccount().phoneNumber = phone;
    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    avatar->popupProfileWidget();
    QCOMPARE(avatar->profileWidget()->form()->lb_phone->text(), shown);
}

void TestProfileAvatar::avatarClickTogglesTheCard()
{
    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    QCOMPARE(avatar->size(), QSize(38, 38));
    // The ring is given around its own centre: -18 to 18 is 36 across, 2 less than the widget's
    // 38.
    QCOMPARE(avatar->ringRect(), QRectF(-18, -18, 36, 36));
    ProfileWidget* card = avatar->profileWidget();
    QVERIFY(card->isHidden());
    QTest::mouseClick(avatar->button(), Qt::LeftButton);
    QTRY_VERIFY(card->isVisible());
    QCOMPARE(card->size(), QSize(250, 234));
    // The card sits 2 to the right of the module bar and 24 below its top: a bar at (0, 40) and 60
    // wide would put it at (62, 64).
    QCOMPARE(card->pos(), QPoint(m_home->form()->moduleBar->x() + m_home->form()->moduleBar->width() + 2,
                                 m_home->form()->moduleBar->y() + 24));
    // The same call opens a hidden card and hides a visible one.
    avatar->popupProfileWidget();
    QVERIFY(card->isHidden());

    // "创建企业" closes the card and opens the contacts module.
    avatar->popupProfileWidget();
    QTRY_VERIFY(card->isVisible());
    QPushButton* create = card->findChild<QPushButton*>(QStringLiteral("btn_profile_create"));
    QVERIFY(create);
    QSignalSpy created(avatar, &HomeAvaterWidget::onProfileCreateClicked);
    create->click();
    QCOMPARE(created.count(), 1);
    QVERIFY(card->isHidden());
    QCOMPARE(m_home->form()->outStackedWidget->currentIndex(), 1);
}

void TestProfileAvatar::outsidePressClosesTheCardAndIsSwallowed()
{
    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    ProfileWidget* card = avatar->profileWidget();
    avatar->popupProfileWidget();
    QTRY_VERIFY(card->isVisible());

    // A press inside reaches its target and keeps the card.
    QSignalSpy create(avatar, &HomeAvaterWidget::onProfileCreateClicked);
    QCursor::setPos(card->mapToGlobal(card->rect().center()));
    // A synthetic press brings no enter event, which is what normally sets this attribute, so the
    // test sets it by hand to stand for a pointer over the card.
    card->setAttribute(Qt::WA_UnderMouse, true);
    QTest::mousePress(card->form()->lb_name, Qt::LeftButton);
    QVERIFY(card->isVisible());

    // A press outside only closes it.
    card->setAttribute(Qt::WA_UnderMouse, false);
    // Any button outside the card would do; its pressed signal would reveal a press that got
    // through.
    QPushButton* outside = m_home->form()->bt_minimize;
    QSignalSpy pressed(outside, &QPushButton::pressed);
    QTest::mousePress(outside, Qt::LeftButton);
    QVERIFY(card->isHidden());
    QCOMPARE(pressed.count(), 0);
    QTest::mouseRelease(outside, Qt::LeftButton);
    QCOMPARE(create.count(), 0);
}

void TestProfileAvatar::serviceTextsArePlain()
{
    ProfileWidget* card = m_home->form()->widget_head->profileWidget();
    // Qt's default format guesses, and would render a name that looks like HTML as rich text.
    // These texts come from the service, so they must be shown literally.
    for (QLabel* label : {card->form()->lb_name, card->form()->lb_phone, card->form()->lb_companyname})
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestProfileAvatar::pictureIsFittedAndZoomedWithinLimits()
{
    EditUserHeadWidget editor(m_home);
    EditUserProfileWidget* canvas = editor.form()->widget_edit;
    editor.onLoadImage(writePicture(m_pictures, QStringLiteral("wide.png"), QSize(800, 600)));
    // The shorter side is fitted to 270 and the longer follows in proportion. The width is held at
    // 359 here, and the other tests on an 800 x 600 picture build on that number.
    QCOMPARE(canvas->baseSize(), QSize(359, 270));
    editor.onLoadImage(writePicture(m_pictures, QStringLiteral("tall.png"), QSize(480, 640)));
    QCOMPARE(canvas->baseSize(), QSize(270, 360));

    // Ten clicks are more than the limit needs; zoom stops at 2.0, where the slider reads 100.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(editor.form()->btn_max, Qt::LeftButton);
    QCOMPARE(canvas->getZoomValue(), 2.0);
    QCOMPARE(editor.form()->zoomSlider->value(), 100);
    QSignalSpy changed(canvas, &EditUserProfileWidget::sigImgFromRect);
    QTest::mouseClick(editor.form()->btn_max, Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    // Values outside 0 to 100 are ignored, not clamped: -1 would otherwise bring the zoom down to
    // 1.0.
    for (double outOfRange : {-1.0, 101.0}) {
        canvas->onZoomValueChanged(outOfRange);
        QCOMPARE(canvas->getZoomValue(), 2.0);
    }
    // From just above the bottom, one step down must stop at exactly 1.0 and not pass below it.
    canvas->onZoomValueChanged(5);
    QTest::mouseClick(editor.form()->btn_min, Qt::LeftButton);
    QCOMPARE(canvas->getZoomValue(), 1.0);
    QCOMPARE(editor.form()->zoomSlider->value(), 0);
}

void TestProfileAvatar::fittedPictureFillsTheSquare()
{
    // Straight after loading, the square shows the middle of the fitted
    // picture, edge to edge: no row of the frame behind it shows.
    EditUserHeadWidget editor(m_home);
    editor.show();
    EditUserProfileWidget* canvas = editor.form()->widget_edit;
    const QString path = writePicture(m_pictures, QStringLiteral("fill.png"), QSize(800, 600));
    editor.onLoadImage(path);
    const QImage fitted = QImage(path).scaled(359, 270, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The middle square starts at column 359 / 2 - 135 = 179 - 135 = 44, leaving 44 columns hidden
    // on the left and 45 on the right. Images of different formats never compare equal, so both
    // sides are converted to RGB32.
    const QImage expected = fitted.copy(359 / 2 - 135, 0, 270, 270).convertToFormat(QImage::Format_RGB32);
    const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), expected.size());
    // The top and bottom rows are checked singly first, because a failure here prints the two
    // colours while the full comparison only says no.
    QCOMPARE(shown.pixel(135, 0), expected.pixel(135, 0));
    QCOMPARE(shown.pixel(135, 269), expected.pixel(135, 269));
    QVERIFY(shown == expected);
}

void TestProfileAvatar::cropFileEqualsTheShownSquare()
{
    EditUserHeadWidget editor(m_home);
    editor.show();
    EditUserProfileWidget* canvas = editor.form()->widget_edit;
    editor.onLoadImage(writePicture(m_pictures, QStringLiteral("crop.png"), QSize(800, 600)));
    // Queued events run first, then file and canvas are read afresh on every call. A file that is
    // missing or unreadable loads as a null image and counts as a mismatch.
    const auto sameAsShown = [&] {
        QCoreApplication::processEvents();
        const QImage saved(editor.getProfilePath());
        const QImage shown = canvas->grab().toImage().convertToFormat(saved.format());
        return !saved.isNull() && saved == shown;
    };
    QVERIFY(sameAsShown());
    // The pointer travels (30, 10). About 44 columns are hidden on either side, so 30 across fits,
    // while the fitted height of 270 equals the square's and leaves no room to move down.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
    // Sent to the canvas itself: QTest's move only places the cursor.
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 110), canvas->mapToGlobal(QPoint(130, 110)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(130, 110));
    // The picture is 359 wide: it follows the pointer across, not down.
    QCOMPARE(canvas->offset(), QPoint(30, 0));
    QVERIFY(sameAsShown());
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(editor.form()->btn_max, Qt::LeftButton);
    QCOMPARE(canvas->getZoomValue(), 2.0);
    QVERIFY(sameAsShown());
}

void TestProfileAvatar::reopeningReloadsTheAvatar()
{
    // A user without an avatar: every opening puts the placeholder on the canvas,
    // whatever an earlier opening showed, and Save uploads the square shown.
    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    // An empty address stands for a user without an avatar.
    avatar->showEditUserInfoDialog(QString());
    QPointer<EditUserHeadWidget> editor = avatar->editor();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QVERIFY(editor->form()->btn_save->isEnabled());

    const QString picked = writePicture(m_pictures, QStringLiteral("picked.png"), QSize(640, 480));
    pickInTheNextFileDialog(picked);
    QTest::mouseClick(editor->form()->btn_upload, Qt::LeftButton);
    QCOMPARE(editor->form()->widget_edit->baseSize(), QSize(360, 270));
    // Read back from the settings file through a new object; the folder is remembered, not the
    // file.
    QCOMPARE(QSettings(QStringLiteral("./ZkSetting.ini"), QSettings::IniFormat).value(QStringLiteral("ZkLastFilePath")).toString(),
             QFileInfo(picked).absolutePath());
    // Leaves a zoom behind that the next opening has to reset, along with the slider.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(editor->form()->btn_max, Qt::LeftButton);
    QTest::mouseClick(editor->form()->btn_cancel, Qt::LeftButton);
    QVERIFY(!editor->isVisible());

    avatar->showEditUserInfoDialog(QString());
    QCOMPARE(avatar->editor(), editor.data());
    QVERIFY(editor->isVisible());
    // The placeholder fills the square (the earlier picture was 360 x 270 there).
    QCOMPARE(editor->form()->widget_edit->baseSize(), QSize(270, 270));
    QCOMPARE(editor->form()->widget_edit->getZoomValue(), 1.0);
    QCOMPARE(editor->form()->zoomSlider->value(), 0);
    // Makes the count below cover this Save alone.
    m_sdk.clearRequests();
    QTest::mouseClick(editor->form()->btn_save, Qt::LeftButton);
    QCOMPARE(uploadRequests(m_sdk), 1);
    QTest::mouseClick(editor->form()->btn_close, Qt::LeftButton);
}

void TestProfileAvatar::uploadAnswers()
{
    HomeAvaterWidget* avatar = m_home->form()->widget_head;
    avatar->showEditUserInfoDialog(writePicture(m_pictures, QStringLiteral("up.png"), QSize(400, 300)));
    QPointer<EditUserHeadWidget> editor = avatar->editor();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    // The path is taken while the editor is open, so that the file's removal can be checked after
    // it has closed.
    const QString crop = editor->getProfilePath();
    QVERIFY(QFile::exists(crop));

    // A refused upload keeps the editor and shows the notice.
    answerUpload(17, "");
    QVERIFY(editor->isVisible());
    QTRY_VERIFY(m_home->currentNotice() && m_home->currentNotice()->isVisible());
    QCOMPARE(m_home->currentNotice()->titleLabel()->text(), QStringLiteral("图片格式不正确，请重新选择"));

    // An accepted one closes it, reloads both pictures and removes the crop.
    const QString url = QStringLiteral("http://127.0.0.1:9/avatars/new.png");
    answerUpload(0, url.toUtf8().constData());
    QTRY_VERIFY(!editor->isVisible());
    QCOMPARE(adaptor()->signedInAccount().avatarUrl, url);
    QCOMPARE(avatar->imageView()->url(), url);
    QCOMPARE(avatar->profileWidget()->form()->profileWidget->url(), url);
    QVERIFY(!QFile::exists(crop));
    // The answer is heard only while the editor is shown.
    adaptor()->signedInAccount().avatarUrl.clear();
    // The stored address was emptied just before, so an answer that was still heard would show up
    // as a non-empty one.
    answerUpload(0, "http://127.0.0.1:9/avatars/other.png");
    QVERIFY(adaptor()->signedInAccount().avatarUrl.isEmpty());
}

ZK_TEST_MAIN(TestProfileAvatar)
#include "tst_profileavatar.moc"
