/*
 * Drives a real whiteboard widget with mouse events and SDK callbacks, and checks the requests
 * that reach a fake SDK, the strokes the board keeps and the pixels of its canvas. Strokes go out
 * through the fake's recorded requests; other people's strokes and the clear come back through
 * callbacks fired on a foreign thread, so their effects are polled for. The fake is shared by the
 * whole run, while init and cleanup give each test a board of its own. Notices, the tool bar, the
 * colour popup and the save dialog are worked through their own widgets.
 */
#include "annotation/paint_toolbar_color.h"
#include "annotation/paint_toolbar_notice.h"
#include "annotation/whiteboard.h"
#include "annotation/whiteboard_tool.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {
// The numbers under which the fake files the calls it receives; the tests pass them to requests()
// to pick out one kind.
constexpr int kStopWhiteboard = 111;
constexpr int kCleanWhiteboard = 112;
constexpr int kSendWhiteboardLine = 113;
// The colour expected on the canvas where a stroke was erased or the board was cleared.
const QColor kBoardGrey(235, 235, 235);

// The line is the request's first argument. With no argument, value(0) gives an invalid variant
// and so an empty map, and the checks then fail on missing keys instead of reading out of range.
QVariantMap lineOf(const ZkTest::FakeKorvSdk::Request& request)
{
    return request.arguments.value(0).toMap();
}
} // namespace

// The shared whiteboard: its strokes on the wire, what it paints of others',
// its tool bar, clearing and closing.
class TestWhiteboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void strokeIsSentNormalisedByTheWindow();
    void eraserSendsTransparentAndPaintsGrey();
    void existingStrokesAreAskedForAfterASecond();
    void receivedPiecesArePaintedJoined();
    void cleanEmptiesOnlyOnTheSdksWord();
    void closingNeedsTheRight();
    void noticeHeaderShowsItsCloseIcon();
    void toolBarReportsChanges();
    void toolBarFloatsBelowTheTitle();
    void colourPopupNumbers();
    void savePathIsKeptAndMade();
    void savedPictureOrANotice();
    void titleIsPlainText();

private:
    void _drag(const QPoint& from, const QPoint& to);
    QPoint _onScreen(const QPoint& canvasPoint) const;
    QList<QVariantMap> _sentLines() const;

    ZkTest::FakeKorvSdk m_sdk;
    // Owned by the fixture: made in init, deleted in cleanup, and valid only between the two.
    whiteboard* m_board = nullptr;
};

void TestWhiteboard::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestWhiteboard::init()
{
    // Requests are cleared before the board exists, so the counts in a test hold only what this
    // board caused.
    m_sdk.clearRequests();
    m_board = new whiteboard(QStringLiteral("Meeting"));
    m_board->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_board));
}

void TestWhiteboard::cleanup()
{
    // Deleted rather than closed, because the board stays visible after close(). Qt Test calls
    // cleanup after a failed test too, so no board is left for the next one.
    delete m_board;
    m_board = nullptr;
}

// Turns a canvas point into the board widget's own coordinates, not global ones. With a left
// margin of 10 and a canvas origin at y 60, (100, 100) becomes (110, 160).
QPoint TestWhiteboard::_onScreen(const QPoint& canvasPoint) const
{
    const QMargins margins = m_board->contentsMargins();
    return canvasPoint + QPoint(margins.left(), m_board->canvasOrigin().y());
}

// Makes a stroke of exactly three points: press, the midpoint and release. From (100, 100) to
// (300, 200) the midpoint is (200, 150). The move event is built by hand so that it carries the
// left button as held.
void TestWhiteboard::_drag(const QPoint& from, const QPoint& to)
{
    QTest::mousePress(m_board, Qt::LeftButton, Qt::NoModifier, _onScreen(from));
    const QPoint middle = (from + to) / 2;
    QMouseEvent move(QEvent::MouseMove, _onScreen(middle), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_board, &move);
    QTest::mouseRelease(m_board, Qt::LeftButton, Qt::NoModifier, _onScreen(to));
}

// Reads the fake's record afresh on each call, in the order it gives, so the result can be used in
// a QTRY macro to wait for a stroke.
QList<QVariantMap> TestWhiteboard::_sentLines() const
{
    QList<QVariantMap> lines;
    // Strokes only: the request for the existing ones comes a second after the show.
    for (const auto& request : m_sdk.requests(kSendWhiteboardLine)) {
        if (!lineOf(request).value("requestAll").toBool())
            lines << lineOf(request);
    }
    return lines;
}

void TestWhiteboard::strokeIsSentNormalisedByTheWindow()
{
    _drag(QPoint(100, 100), QPoint(300, 200));
    QTRY_COMPARE(_sentLines().size(), 1);
    const QVariantMap line = _sentLines().first();
    // Width 2 and this blue are what a new board draws with, before any tool or colour is chosen.
    // The colour on the wire has its alpha last, as RRGGBBAA.
    QCOMPARE(line.value("width").toInt(), 2);
    QCOMPARE(line.value("colour").toByteArray(), QByteArrayLiteral("#2081bfff"));
    QVERIFY(!line.contains("sourceId"));
    QVERIFY(line.value("isEnd").toBool());
    QVERIFY(!line.value("requestAll").toBool());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(line.value("lineId").toString()).hasMatch());
    // Press, middle and release, in 0..1000 of the whole window.
    const QVariantList points = line.value("points").toList();
    // The list is flat, x then y for each point, so three points give six numbers and indexes 4
    // and 5 are the release.
    QCOMPARE(points.size(), 6);
    // The point is in canvas pixels but is scaled by the whole window's size: in a window of 800
    // by 500, (300, 200) becomes (375, 400). The factor is computed first, in float, and the
    // product cut to int; another order of operations could differ by one.
    QCOMPARE(points.at(4).toInt(), int(300.0f * (1000.0f / m_board->width())));
    QCOMPARE(points.at(5).toInt(), int(200.0f * (1000.0f / m_board->height())));
    // The local copy stays in canvas pixels and is painted in the board's blue.
    QCOMPARE(m_board->localLines().size(), 1);
    QCOMPARE(m_board->localLines().first().points.last(), QPoint(300, 200));

    // A highlighter stroke is painted in the chosen colour.
    m_board->onSendAction(15);
    _drag(QPoint(100, 300), QPoint(400, 300));
    QCOMPARE(_sentLines().last().value("width").toInt(), 15);
    const QImage canvas = m_board->canvas();
    const qreal ratio = canvas.devicePixelRatio();
    // (250, 300) is the midpoint of this stroke, and at width 15 the pixel lies well inside it,
    // away from blended edges. Image positions are in device pixels, hence the ratio.
    QCOMPARE(canvas.pixelColor(int(250 * ratio), int(300 * ratio)), QColor(QStringLiteral("#2081bf")));
}

void TestWhiteboard::eraserSendsTransparentAndPaintsGrey()
{
    m_board->onSendAction(15);
    _drag(QPoint(50, 60), QPoint(250, 60));
    // The eraser goes over the same path and is wider, 25 against 15, so it covers the first
    // stroke. Had it painted its transparent wire colour instead of grey, the pixel read below
    // would still be blue.
    m_board->onSendAction(25);
    _drag(QPoint(50, 60), QPoint(250, 60));
    QTRY_COMPARE(_sentLines().size(), 2);
    QCOMPARE(_sentLines().at(1).value("width").toInt(), 25);
    QCOMPARE(_sentLines().at(1).value("colour").toByteArray(), QByteArrayLiteral("#00000000"));
    const QImage canvas = m_board->canvas();
    const qreal ratio = canvas.devicePixelRatio();
    QCOMPARE(canvas.pixelColor(int(200 * ratio), int(60 * ratio)), kBoardGrey);
}

void TestWhiteboard::existingStrokesAreAskedForAfterASecond()
{
    QVERIFY(!m_board->receiving());
    // Sent while receiving() is still false, with a line that has a colour, an id and two points,
    // so that only its timing can be why it is not kept.
    m_sdk.fire(
        [](KorvSDK::IKorvSDKCallbacks& callbacks) {
            // The array lives on the lambda's stack, so the line's pointer is good only until the
            // callback returns.
            KorvSDK::ZkPoint points[2] = {{100, 100}, {900, 100}};
            KorvSDK::IZkPaintLineParam line;
            line.width = 2;
            line.colour = KorvSDK::ZkString("#ff6666ff");
            line.lineId = KorvSDK::ZkString("early");
            line.points = points;
            line.pointCount = 2;
            callbacks.onWhiteboardReceiveLine(line);
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY_WITH_TIMEOUT(m_board->receiving(), 5000);
    // The request for existing strokes uses the same call as a stroke and is told apart by
    // requestAll and its empty point list. That is why _sentLines has to filter.
    QTRY_COMPARE(m_sdk.requests(kSendWhiteboardLine).size(), 1);
    const QVariantMap all = lineOf(m_sdk.requests(kSendWhiteboardLine).first());
    QVERIFY(all.value("requestAll").toBool());
    QCOMPARE(all.value("points").toList().size(), 0);
    // Dropped: it came before the board asked.
    QVERIFY(m_board->receivedLines().isEmpty());
}

void TestWhiteboard::receivedPiecesArePaintedJoined()
{
    // Pieces that arrive before this are dropped, so nothing may be fired until the board is
    // receiving.
    QTRY_VERIFY_WITH_TIMEOUT(m_board->receiving(), 5000);
    // Fires one piece of a line, with points in thousandths of the window. The vector is captured
    // by value, so its storage lasts while the callback runs, and mutable lets data() return a
    // pointer to non-const points.
    auto piece = [this](const char* id, QVector<KorvSDK::ZkPoint> points, bool end) {
        m_sdk.fire(
            [id, points, end](KorvSDK::IKorvSDKCallbacks& callbacks) mutable {
                KorvSDK::IZkPaintLineParam line;
                line.width = 15;
                line.colour = KorvSDK::ZkString("#181818ff");
                line.lineId = KorvSDK::ZkString(id);
                line.points = points.data();
                line.pointCount = points.size();
                line.isEnd = end;
                callbacks.onWhiteboardReceiveLine(line);
            },
            ZkTest::FakeKorvSdk::Thread::Foreign);
    };
    // Takes a position in thousandths of the window and looks it up on the canvas. On a board of
    // 800 by 500, (300, 450) is canvas pixel (240, 225), which the ratio then turns into an image
    // pixel.
    const auto dark = [this](int x, int y) {
        const QImage canvas = m_board->canvas();
        const qreal ratio = canvas.devicePixelRatio();
        const int px = int(x * m_board->width() / 1000.0);
        const int py = int(y * m_board->height() / 1000.0);
        return canvas.pixelColor(int(px * ratio), int(py * ratio)) == QColor(QStringLiteral("#181818"));
    };
    piece("joined", {{100, 300}, {300, 300}}, false);
    piece("joined", {{300, 600}, {300, 700}}, true);
    // Pieces are kept as separate entries under their line id. Neither piece covers y 300 to 600,
    // so the dark pixel checked next can come only from the joining segment.
    QTRY_COMPARE(m_board->receivedLines().value(QStringLiteral("joined")).size(), 2);
    // The second piece starts where the first ended: (300, 300) down to (300, 700) of 1000.
    QVERIFY(dark(300, 450));

    // A clear empties the board; a line still being drawn goes on from where it was.
    piece("ongoing", {{600, 100}, {600, 200}}, false);
    // Waited for so that the piece is on the board before the clear is fired; otherwise there
    // would be no end point to go on from.
    QTRY_COMPARE(m_board->receivedLines().value(QStringLiteral("ongoing")).size(), 1);
    m_sdk.fire([](KorvSDK::IKorvSDKCallbacks& callbacks) { callbacks.onWhiteboardClean(); },
               ZkTest::FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY(m_board->receivedLines().isEmpty());
    piece("ongoing", {{800, 200}, {900, 200}}, true);
    // Only the new piece is listed after the clear, yet the line's last point, (600, 200), has
    // outlived it. The new piece starts at (800, 200), so a dark (700, 200) shows the two were
    // connected.
    QTRY_COMPARE(m_board->receivedLines().value(QStringLiteral("ongoing")).size(), 1);
    QVERIFY(dark(700, 200));
}

void TestWhiteboard::cleanEmptiesOnlyOnTheSdksWord()
{
    _drag(QPoint(100, 100), QPoint(300, 200));
    QTRY_COMPARE(m_board->localLines().size(), 1);
    m_board->toolBar()->onRecvClear();
    QCOMPARE(m_sdk.requests(kCleanWhiteboard).size(), 1);
    // Asking for a clear sends one request and leaves the strokes alone. They go when
    // onWhiteboardClean comes back from the SDK.
    QCOMPARE(m_board->localLines().size(), 1);
    m_sdk.fire([](KorvSDK::IKorvSDKCallbacks& callbacks) { callbacks.onWhiteboardClean(); },
               ZkTest::FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY(m_board->localLines().isEmpty());
    const QImage canvas = m_board->canvas();
    QCOMPARE(canvas.pixelColor(canvas.width() / 2, canvas.height() / 2), kBoardGrey);
}

void TestWhiteboard::closingNeedsTheRight()
{
    QSignalSpy closed(m_board, &whiteboard::closewhiteboard);
    m_board->setWhiteboardEnabled(false);
    m_board->onCloseWhiteboard();
    paint_toolbar_notice* notice = m_board->closeNotice();
    QVERIFY(notice);
    QCOMPARE(notice->message(), QStringLiteral("您没有权限关闭白板"));
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false if merely its window were not shown.
    QVERIFY(notice->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->isHidden());
    notice->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    // Without the right, the notice only informs: its button sends no stop request and
    // closewhiteboard is not emitted.
    QCOMPARE(m_sdk.requests(kStopWhiteboard).size(), 0);
    QCOMPARE(closed.count(), 0);

    m_board->setWhiteboardEnabled(true);
    m_board->onCloseWhiteboard();
    // The same notice object is used again with a new message, so the pointer taken earlier stays
    // in use for the rest of the test.
    QCOMPARE(m_board->closeNotice(), notice);
    QCOMPARE(notice->message(), QStringLiteral("关闭白板将会使通话中的所有人退出白板功能"));
    // The question offers 确定 alone; the title bar's close button cancels and closes nothing.
    QVERIFY(notice->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->isHidden());
    QVERIFY(notice->isVisible());
    QTest::mouseClick(notice->findChild<QWidget*>(QStringLiteral("bt_close")), Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    QCOMPARE(m_sdk.requests(kStopWhiteboard).size(), 0);
    QCOMPARE(closed.count(), 0);
    // Cancelling left nothing behind: the question can be raised again, and confirming it gives
    // exactly one stop request and one signal.
    m_board->onCloseWhiteboard();
    notice->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(m_sdk.requests(kStopWhiteboard).size(), 1);
    QCOMPARE(closed.count(), 1);
    // Only the SDK's stop ends it; a window-manager close does not.
    m_board->close();
    QVERIFY(m_board->isVisible());
}

void TestWhiteboard::noticeHeaderShowsItsCloseIcon()
{
    // The whiteboard's and the annotation's confirmations share the form.
    for (int type : {1, 3}) {
        paint_toolbar_notice notice(type, nullptr);
        notice.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QWidget* close = notice.findChild<QWidget*>(QStringLiteral("bt_close"));
        // The grab is taken from the notice, cut to the button's rectangle, and not from the
        // button alone, so the header behind the button is in the picture.
        const QImage picture = notice.grab(QRect(close->mapTo(&notice, QPoint(0, 0)), close->size())).toImage();
        // Not a white box on the grey header: the header shows through, with the icon's strokes on it.
        QCOMPARE(picture.pixelColor(1, 1).rgb(), QColor(QStringLiteral("#f4f5f7")).rgb());
        // Counts the dark pixels of the icon. The header's #f4f5f7 has a lightness of about 245
        // and white has 255, so neither falls below 180.
        int strokes = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                strokes += picture.pixelColor(x, y).lightness() < 180 ? 1 : 0;
        }
        QVERIFY2(strokes > 10, qPrintable(QString::number(strokes)));
    }
}

void TestWhiteboard::toolBarReportsChanges()
{
    whiteboard_tool tool;
    QSignalSpy actions(&tool, &whiteboard_tool::sendActionNum);
    tool.toolButton(2)->click();
    // Tool 2 is already the current one, so clicking it reports nothing. Going to 15 and back to 2
    // gives the two signals counted below.
    QCOMPARE(actions.count(), 0);
    tool.toolButton(15)->click();
    tool.toolButton(2)->click();
    QCOMPARE(actions.count(), 2);
    QCOMPARE(actions.at(0).at(0).toInt(), 15);
    QCOMPARE(actions.at(1).at(0).toInt(), 2);
    QVERIFY(tool.saveButton()->isHidden());

    // Button 0 is the clear: it raises a notice, and action 0 is the last one reported once that
    // notice is confirmed. Confirming does not emit sigClosed.
    tool.toolButton(0)->click();
    paint_toolbar_notice* notice = tool.clearNotice();
    QVERIFY(notice);
    QCOMPARE(notice->title(), QStringLiteral("清除白板"));
    QSignalSpy closed(notice, &paint_toolbar_notice::sigClosed);
    notice->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(actions.last().at(0).toInt(), 0);
    QCOMPARE(closed.count(), 0);
    // The same notice comes back for the next clear.
    tool.toolButton(0)->click();
    QCOMPARE(tool.clearNotice(), notice);
    notice->close();
}

// The tool bar is a small floating window of its own, not a child of the
// board, placed below the board's title and centred on the board.
void TestWhiteboard::toolBarFloatsBelowTheTitle()
{
    whiteboard_tool* bar = m_board->toolBar();
    QVERIFY(bar);
    QVERIFY(!bar->parentWidget());
    // findChild searches the whole tree, so this also rules out a bar nested deeper inside the
    // board.
    QVERIFY(!m_board->findChild<whiteboard_tool*>());
    QVERIFY(bar->isWindow());
    const Qt::WindowFlags flags = bar->windowFlags();
    for (Qt::WindowType flag : {Qt::X11BypassWindowManagerHint, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint})
        QVERIFY(flags.testFlag(flag));
    QVERIFY(bar->isVisible());
    // Both halves are integer divisions, done separately as here. A board 800 wide at x 100 with a
    // bar 320 wide puts the bar at 100 + 400 - 160 = 340.
    QCOMPARE(bar->x(), m_board->x() + m_board->width() / 2 - bar->width() / 2);
    QVERIFY(bar->y() > m_board->y() + 60);
    QVERIFY(bar->y() < m_board->y() + m_board->height() / 2);

    // Dragged by its free area, the bar follows the pointer.
    const QPoint start = bar->pos();
    const QPoint free(8, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, free);
    const QPoint to = bar->mapToGlobal(free) + QPoint(-100, 120);
    // The real cursor and the event's global position are set to the same place, so the bar sees
    // one pointer position whichever of them it reads.
    QCursor::setPos(to);
    QMouseEvent move(QEvent::MouseMove, bar->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->mapFromGlobal(to));
    // The bar moves by exactly the pointer's offset, which keeps the grabbed point under the
    // pointer. No stroke may reach the board from this press.
    QCOMPARE(bar->pos(), start + QPoint(-100, 120));
    QVERIFY(_sentLines().isEmpty());
}

void TestWhiteboard::colourPopupNumbers()
{
    paint_toolbar_color popup;
    QSignalSpy numbers(&popup, &paint_toolbar_color::sendColorNum);
    // 3 is clicked twice on purpose: the popup reports every click, even on the same colour,
    // unlike the tool buttons, which stay silent for the current tool.
    for (int num : {4, 1, 2, 3, 3})
        popup.colorButton(num)->click();
    QList<int> got;
    for (const QList<QVariant>& args : numbers)
        got << args.at(0).toInt();
    QCOMPARE(got, QList<int>({4, 1, 2, 3, 3}));

    m_board->onSendColor(3);
    QCOMPARE(m_board->color(), QStringLiteral("#ff6666"));
    // 9 stands for no colour the board knows, so the colour chosen before it stays.
    m_board->onSendColor(9);
    QCOMPARE(m_board->color(), QStringLiteral("#ff6666"));
}

// The folder is stored with a backslash at its end, and a folder of exactly
// that name is made when missing (one level).
void TestWhiteboard::savePathIsKeptAndMade()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures"));
    m_board->setSavePicturePath(path);
    QCOMPARE(m_board->savePicturePath(), path + QLatin1Char('\\'));
    // On Linux a backslash is an ordinary character in a file name, so the folder on disk really
    // is called "pictures\" and has to be looked up with it.
    QVERIFY(QDir(path + QLatin1Char('\\')).exists());

    const QString ending = dir.filePath(QStringLiteral("ends\\"));
    m_board->setSavePicturePath(ending);
    // A path that already ends in a backslash does not get a second one.
    QCOMPARE(m_board->savePicturePath(), ending);
    QVERIFY(QDir(ending).exists());

    // The parent "a" is missing, so no folder is made at all, but the path is still stored with
    // its backslash.
    const QString deep = dir.filePath(QStringLiteral("a/b"));
    m_board->setSavePicturePath(deep);
    QCOMPARE(m_board->savePicturePath(), deep + QLatin1Char('\\'));
    QVERIFY(!QDir(dir.filePath(QStringLiteral("a"))).exists());
}

void TestWhiteboard::savedPictureOrANotice()
{
    QTemporaryDir dir;
    m_board->setSavePicturePath(dir.filePath(QStringLiteral("save")));
    // Answers the save dialog with `answer`, noting what it proposed.
    QString proposedFolder;
    QString proposedName;
    // Has to be called before onSavePicture, which returns only after the dialog is answered. The
    // timer ticks inside the dialog's event loop and looks for it every 50 ms.
    auto answerWith = [&](const QString& answer) {
        auto* poll = new QTimer(this);
        // poll and answer are captured by value because they are gone from the stack when the
        // timer fires; the two proposals are written back by reference.
        connect(poll, &QTimer::timeout, this, [=, &proposedFolder, &proposedName] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Stopped before the dialog is accepted, so that an event loop run by accept
                // cannot bring the timer in a second time.
                poll->stop();
                poll->deleteLater();
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                proposedFolder = dialog->directory().absolutePath();
                proposedName = name->text();
                name->setText(answer);
                // Called by name because accept() is protected in QFileDialog.
                QMetaObject::invokeMethod(dialog, "accept");
                return;
            }
        });
        poll->start(50);
    };

    const QString saved = dir.filePath(QStringLiteral("board.png"));
    answerWith(saved);
    m_board->onSavePicture();
    // The dialog opens in the stored folder, whose name on disk ends in the added backslash, and
    // proposes no file name.
    QCOMPARE(proposedFolder, QDir(dir.filePath(QStringLiteral("save\\"))).absolutePath());
    QCOMPARE(proposedName, QString());
    QVERIFY(!QImage(saved).isNull());

    // A file the system refuses is told, not dropped without a word.
    answerWith(QStringLiteral("/proc/board.png"));
    // /proc takes no new files, so writing there fails whatever rights the user has.
    m_board->onSavePicture();
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast && toast->isVisible());
    QCOMPARE(toast->label()->text(), QStringLiteral("白板图片保存失败"));
}

void TestWhiteboard::titleIsPlainText()
{
    m_board->changeTitleName(QStringLiteral("<b>Bob</b>"));
    // U+2068 and U+2069 isolate the name, so that its writing direction cannot reorder the words
    // that follow it.
    QCOMPARE(m_board->titleText(), QChar(0x2068) + QStringLiteral("<b>Bob</b>") + QChar(0x2069) + QStringLiteral(" 正在分享白板"));
    // With automatic text format the label would take <b> for markup and show a bold Bob without
    // the tags.
    QCOMPARE(m_board->findChild<QLabel*>(QStringLiteral("label"))->textFormat(), Qt::PlainText);
    // The name as its owner wrote it: nothing dropped.
    const QString turned = QStringLiteral("Bob") + QChar(0x202E) + QStringLiteral("gnp");
    m_board->changeTitleName(turned);
    QCOMPARE(m_board->titleText(), QChar(0x2068) + turned + QChar(0x2069) + QStringLiteral(" 正在分享白板"));
}

QTEST_MAIN(TestWhiteboard)
#include "tst_whiteboard.moc"
