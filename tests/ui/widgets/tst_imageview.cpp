/*
 * Drives ZkImageView through its ways of getting a picture: cache file, SDK download, caller's
 * path, resource and a pixmap set directly. A fake SDK only records download requests, and the
 * tests play its answer by emitting the result signal of the shared KorvSdkAdaptor, which the
 * views react to. Test and view must derive the same cache file name from an address, so whether
 * that file exists before setUrl decides between a cache hit and a download. Outcomes are read
 * from state() and from the number of finish signals.
 */
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "support/PictureBomb.h"
#include "support/TestEnvironment.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "ui/widgets/ZkImageView.h"
#include "ui/widgets/ZkWidgetsResources.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// Selects the download calls among the requests the fake records; started() finds nothing if the
// two numbers differ.
constexpr int kSlotDownloadFile = 177;

// The cache file of a remote address: the lower-case hex MD5 of the address.
QString cacheFilePath(const QString& folder, const QString& url)
{
    // The whole address is hashed, query included, and the file gets no suffix, so a reader cannot
    // tell the picture format from the name.
    return folder + QDir::separator()
        + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

void writePicture(const QString& path, const QColor& colour = Qt::red, const QSize& size = QSize(10, 10))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // The format is named because cache files have no suffix to derive it from. QVERIFY returns
    // only from this helper: a failed save is recorded as a failure, but the calling test carries
    // on.
    QVERIFY(image.save(path, "PNG"));
}

// What the SDK reports when a download ends.
void deliverResult(const QString& url, int status, const QString& localPath)
{
    KorvSDK::ZkDownloadStatusInfo info;
    // In these tests 2 goes with a finished file and 3, with an empty path, with a failed
    // download.
    info.status = status;
    info.url = KorvSDK::ZkString(url.toUtf8().constData());
    // The path travels in the local 8-bit encoding, while the address and the file name are UTF-8.
    info.localPath = KorvSDK::ZkString(localPath.toLocal8Bit().constData());
    info.fileName = KorvSDK::ZkString(QFileInfo(localPath).fileName().toUtf8().constData());
    emit KorvSdkAdaptor::getInstance()->sigDownloadResult(info);
}

} // namespace

class TestImageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cacheHitReportsAtOnce();
    void emptyCacheFileIsFetchedAgain();
    void pictureBombIsNeverDecoded();
    void twoViewsEachDownloadAndBothTakeTheResult();
    void resultForAnotherAddressIsIgnored();
    void failedDownloadShowsTheFailedPicture();
    void remoteOrLocal_data();
    void remoteOrLocal();
    void callerPathsAndResourcesLoad();
    void profilePictureEndsWithoutSignal();
    void emptyUrlFails();
    void circleCutFollowsTheLargerSide_data();
    void circleCutFollowsTheLargerSide();

private:
    // The addresses the views asked the SDK to download, in order.
    QStringList started() const;

    // Handed to the adaptor by address, so it has to live as long as the adaptor may call it.
    ZkTest::FakeKorvSdk m_sdk;
    QString m_folder;
};

QStringList TestImageView::started() const
{
    QStringList urls;
    // The address is the first argument. value(0) yields an empty entry when there is none,
    // instead of reading past the end.
    for (const auto& request : m_sdk.requests(kSlotDownloadFile))
        urls << request.arguments.value(0).toString();
    return urls;
}

void TestImageView::initTestCase()
{
    // The resource picture below lives in the widgets library.
    ZkWidgetsResources::ensureLoaded();
    m_folder = ZkConfig::avatarDirectory();
    QVERIFY(QDir(m_folder).exists());
    KorvSdkMetaTypes::registerAll();
    // The fake must be in place before init below, which would otherwise not run against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Qt Test calls this before each test function and each data row. A cache file left by an earlier
// one would turn an expected download into a cache hit, and old requests would upset the
// comparisons with started(). Only plain files directly in the folder are removed.
void TestImageView::init()
{
    m_sdk.clearRequests();
    QDir folder(m_folder);
    for (const QString& name : folder.entryList(QDir::Files))
        folder.remove(name);
}

void TestImageView::cacheHitReportsAtOnce()
{
    const QString url = QStringLiteral("https://cdn.example.com/avatar/a.png");
    writePicture(cacheFilePath(m_folder, url));
    ZkImageView view;
    view.resize(40, 40);
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(url);
    // Checked without running the event loop: a cache hit finishes inside setUrl, so callers must
    // connect to the signal before calling it.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(view.state(), int(ZkImageView::Loaded));
    QVERIFY(started().isEmpty());
}

void TestImageView::pictureBombIsNeverDecoded()
{
    // 16000 x 16000 pixels: under a megabyte on disk, a gigabyte decoded.
    const QString cached = QStringLiteral("https://cdn.example.com/avatar/bomb.png");
    QVERIFY(ZkTest::writePictureBomb(cacheFilePath(m_folder, cached), 16000));
    const QString fetched = QStringLiteral("https://cdn.example.com/avatar/bomb-fetched.png");
    const QString fetchedFile = cacheFilePath(m_folder, fetched);
    // The peak is reset before the starting value is read, so that earlier tests do not count
    // towards the growth measured at the end.
    ZkTest::resetPeakResident();
    const qint64 startBytes = ZkTest::residentBytes();

    ZkImageView view;
    view.resize(40, 40);
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(cached);
    QCOMPARE(finished.count(), 1);
    // A refused picture still ends the load, with the Failed state and one finish signal.
    QCOMPARE(view.state(), int(ZkImageView::Failed));

    ZkImageView other;
    other.resize(40, 40);
    QSignalSpy otherFinished(&other, &ZkImageView::sigImageLoadFinished);
    other.setUrl(fetched);
    QCOMPARE(started(), QStringList({fetched}));
    // Written only after setUrl, because a file already there would be taken from the cache and
    // the download path would go untested.
    QVERIFY(ZkTest::writePictureBomb(fetchedFile, 16000));
    // The download itself is reported as a success, so the Failed state below comes from the
    // view's own refusal of the picture.
    deliverResult(fetched, 2, fetchedFile);
    QTRY_COMPARE(otherFinished.count(), 1);
    QCOMPARE(other.state(), int(ZkImageView::Failed));

    const qint64 grownBytes = ZkTest::peakResidentBytes() - startBytes;
    // Decoding at 4 bytes per pixel would take 16000 * 16000 * 4, about 1 GB, far beyond the 64 MB
    // allowed. The second picture is written within the measured span, so its writer must stay
    // small too. The shift by 20 turns bytes into megabytes for the message.
    QVERIFY2(grownBytes < 64 * 1024 * 1024, qPrintable(QStringLiteral("memory grew %1 MB").arg(grownBytes >> 20)));
}

void TestImageView::emptyCacheFileIsFetchedAgain()
{
    const QString url = QStringLiteral("https://cdn.example.com/avatar/cut-short.png");
    // A file of zero bytes at the cache path: its existence alone must not count as a hit.
    QFile empty(cacheFilePath(m_folder, url));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    ZkImageView view;
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(url);
    QCOMPARE(view.state(), int(ZkImageView::Loading));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(started(), QStringList{url});
    // Answers the request this test caused, so that the load does not stay open.
    deliverResult(url, 3, QString());
}

void TestImageView::twoViewsEachDownloadAndBothTakeTheResult()
{
    const QString url = QStringLiteral("https://cdn.example.com/avatar/b.png?size=big");
    ZkImageView first;
    ZkImageView second;
    QSignalSpy firstFinished(&first, &ZkImageView::sigImageLoadFinished);
    QSignalSpy secondFinished(&second, &ZkImageView::sigImageLoadFinished);
    first.setUrl(url);
    second.setUrl(url);
    // Requests for one address are not merged: each view asks for itself, although a single result
    // then completes both.
    QCOMPARE(started(), QStringList({url, url}));

    // The SDK stores the download under the digest of the address.
    const QString cacheFile = cacheFilePath(m_folder, url);
    // Created after both setUrl calls, otherwise the views would find it in the cache and ask for
    // nothing.
    writePicture(cacheFile);
    deliverResult(url, 2, cacheFile);
    QTRY_COMPARE(firstFinished.count(), 1);
    QTRY_COMPARE(secondFinished.count(), 1);
    QCOMPARE(first.state(), int(ZkImageView::Loaded));
    QCOMPARE(second.state(), int(ZkImageView::Loaded));

    // A later view reads the cache without downloading.
    ZkImageView third;
    QSignalSpy thirdFinished(&third, &ZkImageView::sigImageLoadFinished);
    third.setUrl(url);
    QCOMPARE(thirdFinished.count(), 1);
    // Still the two requests of the first views, so the third one added none.
    QCOMPARE(started().size(), 2);
}

void TestImageView::resultForAnotherAddressIsIgnored()
{
    const QString mine = QStringLiteral("https://cdn.example.com/avatar/mine.png");
    const QString other = QStringLiteral("https://cdn.example.com/avatar/other.png");
    ZkImageView view;
    ZkImageView otherView;
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(mine);
    otherView.setUrl(other);
    // The name is not the digest of the address, so the other view can only have found the picture
    // through the path in the result.
    const QString otherFile = m_folder + QStringLiteral("/other.png");
    writePicture(otherFile);
    deliverResult(other, 2, otherFile);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(view.state(), int(ZkImageView::Loading));
    QCOMPARE(otherView.state(), int(ZkImageView::Loaded));

    // A view moved on to another address ignores the earlier download.
    ZkImageView moved;
    QSignalSpy movedFinished(&moved, &ZkImageView::sigImageLoadFinished);
    const QString late = QStringLiteral("https://cdn.example.com/avatar/late.png");
    moved.setUrl(late);
    // The empty address fails at once and accounts for the single signal. The result for the
    // earlier address must not add a second one.
    moved.setUrl(QString());
    QCOMPARE(movedFinished.count(), 1);
    deliverResult(late, 3, QString());
    QCOMPARE(movedFinished.count(), 1);
    deliverResult(mine, 3, QString());
}

void TestImageView::failedDownloadShowsTheFailedPicture()
{
    const QString url = QStringLiteral("https://cdn.example.com/avatar/missing.png");
    // Lies beside the cache folder, not in it, so the clean-up in init() does not touch it.
    const QString fallback = m_folder + QStringLiteral("/../fallback.png");
    writePicture(fallback, Qt::blue);
    ZkImageView view;
    view.setFailedPixmap(fallback);
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(url);
    deliverResult(url, 3, QString());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(view.state(), int(ZkImageView::Failed));
    QVERIFY(!view.failedPixmap().isNull());
    view.resize(20, 20);
    QImage shot(view.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    // DrawChildren alone leaves out the widget's background, and the image starts transparent, so
    // the blue pixel must come from the picture the view paints.
    view.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(QColor(shot.pixel(10, 10)), QColor(Qt::blue));
}

void TestImageView::remoteOrLocal_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("remote");
    QTest::newRow("web address") << "https://cdn.example.com/avatar/c.png" << true;
    // Valid without a scheme: not a local file, so remote. The bridge fetches
    // web addresses only and answers nothing: the view goes on loading.
    QTest::newRow("absolute path") << "PICTURE" << true;
    QTest::newRow("relative path") << "avatar.png" << true;
    // A "file" URL is local, and as a path names no file.
    QTest::newRow("file url") << "file:///PICTURE" << false;
}

void TestImageView::remoteOrLocal()
{
    QFETCH(QString, url);
    QFETCH(bool, remote);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("p.png"));
    writePicture(picture);
    // The rows are built before the temporary folder exists, so they carry a marker that is
    // replaced by the real path here.
    url.replace(QLatin1String("PICTURE"), picture);
    // Plain replacement would leave one slash too many, since the absolute path brings its own, so
    // the address is built again by QUrl.
    if (url.startsWith(QLatin1String("file:///")))
        url = QUrl::fromLocalFile(picture).toString();
    ZkImageView view;
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(url);
    if (remote) {
        QCOMPARE(view.state(), int(ZkImageView::Loading));
        QCOMPARE(finished.count(), 0);
        // Of the three remote rows only the https address reaches the SDK. The two without a
        // scheme stay in Loading with no request made.
        QCOMPARE(started(), url.startsWith(QLatin1String("https:")) ? QStringList{url} : QStringList());
    } else {
        QVERIFY(started().isEmpty());
        QCOMPARE(view.state(), int(ZkImageView::Failed));
        QCOMPARE(finished.count(), 1);
    }
}

void TestImageView::callerPathsAndResourcesLoad()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    writePicture(picture);
    ZkImageView local;
    QSignalSpy localFinished(&local, &ZkImageView::sigImageLoadFinished);
    // The flag marks the address as a local path given by the caller. Without it an absolute path
    // counts as remote and stays in Loading, as the "absolute path" row shows.
    local.setUrl(picture, true);
    QCOMPARE(local.state(), int(ZkImageView::Loaded));
    QCOMPARE(localFinished.count(), 1);
    ZkImageView resource;
    QSignalSpy finished(&resource, &ZkImageView::sigImageLoadFinished);
    // A resource path loads without the flag and, like the local file, finishes inside the call.
    resource.setUrl(QStringLiteral(":/res/Common/loading_white.png"));
    QCOMPARE(resource.state(), int(ZkImageView::Loaded));
    QCOMPARE(finished.count(), 1);
    QVERIFY(started().isEmpty());
}

void TestImageView::profilePictureEndsWithoutSignal()
{
    // The folder must exist first, as saving a picture does not create it.
    QDir(QDir::currentPath()).mkpath(QStringLiteral("zkprofile"));
    const QString picture = QDir::currentPath() + QStringLiteral("/zkprofile/me.png");
    writePicture(picture);
    ZkImageView view;
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(picture, true);
    QCOMPARE(view.state(), int(ZkImageView::Loaded));
    // The same call as for any caller's path, but for this picture no finish signal follows. Code
    // that waits for the signal must read state() instead.
    QCOMPARE(finished.count(), 0);
    // init() clears only the avatar folder, so this file has to be removed here.
    QFile::remove(picture);
}

void TestImageView::emptyUrlFails()
{
    ZkImageView view;
    QSignalSpy finished(&view, &ZkImageView::sigImageLoadFinished);
    view.setUrl(QString());
    QCOMPARE(view.state(), int(ZkImageView::Failed));
    // Even with nothing to load the signal comes exactly once, so a caller waiting for the end is
    // not left hanging.
    QCOMPARE(finished.count(), 1);
}

void TestImageView::circleCutFollowsTheLargerSide_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("square view") << QSize(40, 40) << QSize(40, 40);
    // The cut is a square with the view's larger side: max(60, 40) = 60 gives 60 x 60.
    QTest::newRow("wide view") << QSize(60, 40) << QSize(60, 60);
}

void TestImageView::circleCutFollowsTheLargerSide()
{
    QFETCH(QSize, viewSize);
    QFETCH(QSize, pictureSize);
    ZkImageView view;
    view.resize(viewSize);
    view.enableCircleImage();
    // Deliberately not square, to show that the size of the cut depends on the view and not on the
    // source picture.
    QImage square(10, 30, QImage::Format_ARGB32);
    square.fill(Qt::red);
    view.setSucceedPixmap(QPixmap::fromImage(square));
    const QImage cut = view.loadedPixmap().toImage();
    QCOMPARE(cut.size(), pictureSize);
    // Opposite corners lie outside the circle and must be fully transparent, while the centre
    // keeps the picture's colour.
    QCOMPARE(qAlpha(cut.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(cut.pixel(cut.width() - 1, cut.height() - 1)), 0);
    QCOMPARE(QColor(cut.pixel(cut.width() / 2, cut.height() / 2)), QColor(Qt::red));

    // Drawn over the whole view, squeezed when the view is not square.
    QImage shot(viewSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this the transparent corner below would
    // prove nothing.
    shot.fill(Qt::transparent);
    view.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(shot.pixel(0, 0)), 0);
    QCOMPARE(QColor(shot.pixel(viewSize.width() / 2, viewSize.height() / 2)), QColor(Qt::red));
}

ZK_TEST_MAIN(TestImageView)
#include "tst_imageview.moc"
