#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "web/WebLoadFailView.h"
#include "web/ZkWebView.h"

#include <QHBoxLayout>
#include <QTcpServer>
#include <QtTest>

// The load-failure view as the user sees it on the X server, at the scale the
// test runs with: white over the whole page, the error picture, the two lines
// and the refresh button in one centred column.
class TestLoadFailViewX11 : public QObject
{
    Q_OBJECT

private slots:
    void failureViewShowsOverThePage();
    void pageFillsTheView();
};

namespace {
// An address on this machine where nothing listens: its port was just given back.
QUrl unreachableUrl()
{
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost, 0))
        return QUrl();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
}

// The box of the pixels of `band` (image rows) for which `keep` holds.
template <typename Keep>
QRect boxOf(const QImage& image, int top, int bottom, Keep keep)
{
    QRect box;
    for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (keep(QColor(image.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool isWhite(const QColor& c)
{
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

bool isButtonBlue(const QColor& c)
{
    return qAbs(c.red() - 0x1E) < 12 && qAbs(c.green() - 0x88) < 12 && qAbs(c.blue() - 0xE5) < 12;
}
} // namespace

void TestLoadFailViewX11::failureViewShowsOverThePage()
{
    if (!ZkX11::available())
        QSKIP("no X server");
    const QUrl unreachable = unreachableUrl();
    QVERIFY(!unreachable.isEmpty());
    // A grey owner beside the page: the failure view covers the page alone.
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    owner.setStyleSheet(QStringLiteral("#owner { background-color: #808080; }"));
    owner.setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(&owner);
    layout->setContentsMargins(40, 30, 40, 30);
    auto* view = new ZkWebView(&owner);
    layout->addWidget(view);
    owner.resize(700, 520);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy finished(view, &ZkWebView::sigLoadFinished);
    view->load(unreachable);
    QVERIFY(finished.wait(20000));
    auto* failure = owner.findChild<WebLoadFailView*>();
    QVERIFY(failure && failure->isVisible());

    // The page where it shows on the screen; the picture comes in the X
    // server's pixels, `px` of them to one of the page's.
    const QRect page(view->mapToGlobal(QPoint(0, 0)), view->size());
    QImage shot;
    // The button shows once the view has been drawn and sent to the server.
    QTRY_VERIFY_WITH_TIMEOUT(!boxOf(shot = ZkX11::grab(page), 0, shot.height(), isButtonBlue).isEmpty(), 10000);
    const qreal px = shot.width() / qreal(page.width());
    QVERIFY(qAbs(px - owner.devicePixelRatioF()) < 0.02);
    // At a fractional scale the grabbed edge may hold a column of the owner.
    shot = shot.copy(shot.rect().adjusted(1, 1, -1, -1));
    ZkX11::screenshot(QStringLiteral("loadfailview.png"));

    // White from edge to edge: nothing of the owner or of an empty page shows.
    for (const QPoint& corner : {QPoint(2, 2), QPoint(shot.width() - 3, 2), QPoint(2, shot.height() - 3),
                                 QPoint(shot.width() - 3, shot.height() - 3)})
        QVERIFY2(isWhite(QColor(shot.pixel(corner))), qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));

    const int centreX = shot.width() / 2;
    const QRect button = boxOf(shot, 0, shot.height(), isButtonBlue);
    QVERIFY2(qAbs(button.width() - qRound(80 * px)) <= 2 && qAbs(button.height() - qRound(32 * px)) <= 2,
             qPrintable(QStringLiteral("button %1 x %2").arg(button.width()).arg(button.height())));
    QVERIFY(qAbs(button.center().x() - centreX) <= 2);
    // Its label is drawn: light text on the blue.
    QVERIFY(!boxOf(shot.copy(button), 0, button.height(), isWhite).isEmpty());

    // Above the button: the picture, then the two lines, each centred.
    const QRect above = boxOf(shot, 0, button.top() - 2, [](const QColor& c) { return !isWhite(c); });
    QVERIFY(!above.isEmpty());
    QVERIFY2(qAbs(above.center().x() - centreX) <= 3, qPrintable(QStringLiteral("column centred at %1 of %2")
                                                                     .arg(above.center().x()).arg(centreX)));
    // Rows that hold something, as runs from top to bottom.
    QList<QPair<int, int>> runs;
    for (int y = above.top(); y <= above.bottom(); ++y) {
        bool inked = false;
        for (int x = 0; x < shot.width() && !inked; ++x)
            inked = !isWhite(QColor(shot.pixel(x, y)));
        if (!inked)
            continue;
        if (!runs.isEmpty() && runs.last().second == y - 1)
            runs.last().second = y;
        else
            runs.append({y, y});
    }
    QVERIFY2(runs.size() >= 3, qPrintable(QStringLiteral("%1 bands above the button").arg(runs.size())));
    // The picture, 72 px square, is the first band.
    const int pictureHeight = runs.first().second - runs.first().first + 1;
    QVERIFY2(pictureHeight <= qRound(72 * px) + 2 && pictureHeight >= qRound(72 * px) / 2,
             qPrintable(QStringLiteral("picture %1 px high").arg(pictureHeight)));
    // The lines follow it and the button comes last, each below the one before.
    QVERIFY(runs.at(1).first > runs.first().second);
    QVERIFY(runs.last().second < button.top());
}

void TestLoadFailViewX11::pageFillsTheView()
{
    if (!ZkX11::available())
        QSKIP("no X server");
    // A black owner, as the live player's after its load: any part of the
    // view the page leaves undrawn shows as a black strip.
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    owner.setStyleSheet(QStringLiteral("#owner { background-color: #000000; }"));
    owner.setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(&owner);
    layout->setContentsMargins(40, 30, 40, 30);
    auto* view = new ZkWebView(&owner);
    layout->addWidget(view);
    owner.resize(700, 520);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QSignalSpy finished(view, &ZkWebView::sigLoadFinished);
    // A green page, told apart from the white loading panel that covers the view until the load ends.
    view->load(QUrl(QStringLiteral("data:text/html,<html><body style='margin:0;background:%2300c000'></body></html>")));
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().first().toBool());

    const QRect page(view->mapToGlobal(QPoint(0, 0)), view->size());
    QImage shot;
    // The page's last rows and columns, inside the grabbed edge a fractional
    // scale may blur: green, as far as the view reaches.
    const auto green = [](const QColor& c) { return c.red() < 40 && c.green() > 160 && c.blue() < 40; };
    const auto filled = [&shot, &green] {
        const int w = shot.width();
        const int h = shot.height();
        for (int at = 2; at < 14; ++at) {
            if (!green(QColor(shot.pixel(w - at, h / 2))) || !green(QColor(shot.pixel(w / 2, h - at))) ||
                !green(QColor(shot.pixel(w - at, h - at))) || !green(QColor(shot.pixel(at, at))))
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT((shot = ZkX11::grab(page), !shot.isNull() && filled()), 10000);
    ZkX11::screenshot(QStringLiteral("webview-page-fills.png"));
}

ZK_TEST_MAIN(TestLoadFailViewX11)
#include "tst_loadfailview_x11.moc"
