/*
 * Checks the toasts and the small icon notice. A toast goes through the singleton, which replaces
 * the current one, makes the new one a child of the given window, places it and starts the timer
 * that removes it. The singleton outlives each test, so cleanup() lets pending deletions finish
 * before the next one. The windows of the toast tests are resized but not shown: geometry is
 * computed from their size, and visibility is asked relative to the window. Expected widths are
 * measured with the same font size as the toasts, not written as fixed numbers.
 */
#include "app/ZkTools.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/JoinMeetingNotice.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QLabel>
#include <QtTest>

namespace {

// Must match the font of the toast's label. If the toast changes its size from 12 pixels, the
// expected widths and heights go wrong until this follows.
QFontMetrics toastMetrics()
{
    QFont font;
    font.setPixelSize(12);
    return QFontMetrics(font);
}

int advanceOf(const QString& text)
{
    return ZkTools::horizontalAdvance(toastMetrics(), text);
}

// Long enough to wrap over any window.
QString longText()
{
    // Six times 37 characters less the last space: 221 characters, with spaces at which a line can
    // break.
    return QStringLiteral("network connection lost please check ").repeated(6).trimmed();
}

} // namespace

class TestZkToast : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void secondToastReplacesFirstAndGetsItsFullTime();
    void toastExpiresAfterTwoSeconds();
    void plainToastWidthRules_data();
    void plainToastWidthRules();
    void levelsOneAndTwoHaveNoDarkBox_data();
    void levelsOneAndTwoHaveNoDarkBox();
    void customToastPositions_data();
    void customToastPositions();
    void customToastWithFitTextNeverWraps();
    void closedWindowTakesItsToastAlong();
    void noWindowShowsNothing();
    void toastTextIsPlain();
    void noticeIconsAndColours_data();
    void noticeIconsAndColours();
    void noticeShownAgainHidesOnTheFirstTimer();
};

// QtTest calls this after each test and after each data row. Objects given to deleteLater normally
// wait for an event loop, and some tests here finish without running one.
void TestZkToast::cleanup()
{
    // Let deferred deletions of the last test's toasts run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestZkToast::secondToastReplacesFirstAndGetsItsFullTime()
{
    QWidget window;
    window.resize(800, 600);
    ZkToast::instance()->show(&window, QStringLiteral("first"));
    // QPointer turns null when the toast is deleted, so the test can watch the end of an object it
    // does not own.
    QPointer<ZkToastDialog> first = ZkToast::instance()->currentToast();
    QVERIFY(first);
    // Lets more than half a second of the two seconds pass. A second toast that merely inherited
    // the running timer would then fail the check for over 1500 ms.
    QTRY_VERIFY(ZkToast::instance()->remainingTimeMs() < 1500);

    ZkToast::instance()->show(&window, QStringLiteral("second"));
    QPointer<ZkToastDialog> second = ZkToast::instance()->currentToast();
    QVERIFY(second && second != first);
    QVERIFY(ZkToast::instance()->remainingTimeMs() > 1500);
    // The old toast is deleted through the event loop, not inside show(). The count of children is
    // correct only after this wait.
    QTRY_VERIFY(!first);
    QCOMPARE(window.findChildren<ZkToastDialog*>().size(), 1);
    QCOMPARE(second->label()->text(), QStringLiteral("second"));
    QVERIFY(second->isVisibleTo(&window));
}

void TestZkToast::toastExpiresAfterTwoSeconds()
{
    QWidget window;
    window.resize(800, 600);
    QElapsedTimer elapsed;
    elapsed.start();
    ZkToast::instance()->show(&window, QStringLiteral("saved"));
    QPointer<ZkToastDialog> toast = ZkToast::instance()->currentToast();
    QTRY_VERIFY_WITH_TIMEOUT(!toast, 4000);
    // The timer may fire 5% early, which is 100 ms of 2000 ms; hence 1900.
    QVERIFY(elapsed.elapsed() >= 1900);
    QVERIFY(!ZkToast::instance()->currentToast());
    QVERIFY(!ZkToast::instance()->isTimerActive());
}

void TestZkToast::plainToastWidthRules_data()
{
    QTest::addColumn<int>("parentWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wraps");
    const QString shortText = QStringLiteral("saved");
    // A text that fits is not wrapped: its own advance plus 40 of margin gives the width.
    QTest::newRow("short text") << 800 << shortText << advanceOf(shortText) + 40 << false;
    // The wrap width is the window's width less 60, so 300 gives 240, and the margin of 40 makes
    // 280.
    QTest::newRow("narrow parent wraps at width - 60") << 300 << longText() << 280 << true;
    // The wrap width stops growing at 380: a window of 800 would allow 740, but the toast stays at
    // 380 + 40 = 420.
    QTest::newRow("wide parent wraps at 380") << 800 << longText() << 420 << true;
}

void TestZkToast::plainToastWidthRules()
{
    QFETCH(int, parentWidth);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, wraps);
    QWidget window;
    window.resize(parentWidth, 600);
    ZkToast::instance()->show(&window, text);
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    QCOMPARE(toast->width(), width);
    // Wrapping puts line breaks into the label's text, so counting them gives the number of lines.
    const int lines = toast->label()->text().count(QLatin1Char('\n')) + 1;
    QCOMPARE(lines > 1, wraps);
    // One line and two lines both count the line spacing once, so they differ by a single font
    // height; a third line adds a height and a spacing.
    const QFontMetrics metrics = toastMetrics();
    // Font height per line, the line spacing between lines (and once for a single line), 18 of margin.
    QCOMPARE(toast->height(), lines * metrics.height() + (lines - 1) * metrics.lineSpacing() + 18
                                  + (wraps ? 0 : metrics.lineSpacing()));
    // Centred over the window, in its coordinates.
    QCOMPARE(toast->pos(), QPoint((parentWidth - toast->width()) / 2, (600 - toast->height()) / 2));
    QCOMPARE(toast->parentWidget(), &window);
    // As a plain child and not a window of its own, the toast is positioned relative to the
    // window's corner and is deleted with it.
    QVERIFY(!toast->isWindow());
}

void TestZkToast::levelsOneAndTwoHaveNoDarkBox_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("darkBox");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << false;
    // Level 3 has the box again: the box is left out for 1 and 2 alone, not from 1 upwards.
    QTest::newRow("3") << 3 << true;
}

void TestZkToast::levelsOneAndTwoHaveNoDarkBox()
{
    QFETCH(int, level);
    QFETCH(bool, darkBox);
    QWidget window;
    window.resize(800, 600);
    ZkToast::instance()->show(&window, QStringLiteral("x"), ZkToast::ZkLevel(level));
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    // Qt reads eight digits as alpha first, so this is black at 0x99 of 255, or 60 percent.
    QCOMPARE(toast->styleSheet().contains(QLatin1String("#99000000")), darkBox);
    QVERIFY(toast->label()->styleSheet().contains(QLatin1String("color: white")));
}

void TestZkToast::customToastPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("edge");
    QTest::newRow("top") << 0 << QPoint() << "top";
    QTest::newRow("centre") << 1 << QPoint() << "centre";
    QTest::newRow("bottom") << 2 << QPoint() << "bottom";
    // Only this row gives a real point; the others leave it at the default.
    QTest::newRow("point") << 3 << QPoint(17, 23) << "point";
}

void TestZkToast::customToastPositions()
{
    QFETCH(int, position);
    QFETCH(QPoint, point);
    QFETCH(QString, edge);
    QWidget window;
    window.resize(800, 600);
    ZkToast::instance()->showCustomToast(QStringLiteral("copied"), &window, ZkToast::ZkToastPosition(position),
                                         QStringLiteral("#FFFFFF"), QStringLiteral("rgba(0,0,0,0.6)"), false,
                                         QString(), false, point);
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QVERIFY(toast);
    // A custom toast of one line has a fixed height of 32, unlike the plain one, whose height
    // comes from the font.
    QCOMPARE(toast->height(), 32);
    QCOMPARE(toast->width(), advanceOf(QStringLiteral("copied")) + 40);
    QVERIFY(toast->graphicsEffect());
    const QRect g = toast->geometry();
    // A given point is taken as the top left corner, with no centring on either axis.
    if (edge == QLatin1String("point")) {
        QCOMPARE(g.topLeft(), point);
        return;
    }
    QCOMPARE(g.x(), (800 - g.width()) / 2);
    // The bottom position keeps 50 free below: the lower edge is at 600 - 50 = 550, so a toast 32
    // high starts at 518.
    if (edge == QLatin1String("top"))
        QCOMPARE(g.y(), 0);
    else if (edge == QLatin1String("bottom"))
        QCOMPARE(g.y() + g.height(), 550);
    else
        QCOMPARE(g.y(), (600 - g.height()) / 2);
}

void TestZkToast::customToastWithFitTextNeverWraps()
{
    QWidget window;
    window.resize(300, 600);
    const QString text = longText();
    // With fitting on, the text stays on one line, even where the toast becomes wider than its
    // window.
    ZkToast::instance()->showCustomToast(text, &window, ZkToast::Centre, QStringLiteral("white"),
                                         QStringLiteral("black"), true, QStringLiteral(":/icon.png"));
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    QCOMPARE(toast->label()->text(), text);
    // An icon adds 32 to the usual text advance plus 40.
    QCOMPARE(toast->width(), advanceOf(text) + 40 + 32);
    QCOMPARE(toast->height(), 32);

    ZkToast::instance()->showCustomToast(text, &window, ZkToast::Centre, QStringLiteral("white"),
                                         QStringLiteral("black"), false);
    toast = ZkToast::instance()->currentToast();
    QVERIFY(toast->label()->text().contains(QLatin1Char('\n')));
    // Without fitting, the same limit as for a plain toast applies, 300 - 60 = 240, but the margin
    // is 50 here and not 40.
    QCOMPARE(toast->width(), 240 + 50);
}

void TestZkToast::closedWindowTakesItsToastAlong()
{
    // Allocated on the heap so that the test can delete it while its toast is showing.
    auto* window = new QWidget;
    window->resize(800, 600);
    ZkToast::instance()->show(window, QStringLiteral("bye"));
    QVERIFY(ZkToast::instance()->isTimerActive());
    delete window;
    // No event loop runs between the delete and these checks, so both the pointer and the timer
    // must be cleared during the deletion itself. A timer left running would later act for a toast
    // that is gone.
    QVERIFY(!ZkToast::instance()->currentToast());
    QVERIFY(!ZkToast::instance()->isTimerActive());
    // A later toast still works.
    QWidget other;
    other.resize(400, 300);
    ZkToast::instance()->show(&other, QStringLiteral("again"));
    QVERIFY(ZkToast::instance()->currentToast());
}

void TestZkToast::noWindowShowsNothing()
{
    // Checked first because the case needs both: no window given and none active.
    QVERIFY(!QApplication::activeWindow());
    ZkToast::instance()->show(nullptr, QStringLiteral("lost"));
    QVERIFY(!ZkToast::instance()->currentToast());
    QVERIFY(!ZkToast::instance()->isTimerActive());
}

void TestZkToast::toastTextIsPlain()
{
    QWidget window;
    window.resize(800, 600);
    ZkToast::instance()->show(&window, QStringLiteral("<b>Eve</b>"));
    QCOMPARE(ZkToast::instance()->currentToast()->label()->textFormat(), Qt::PlainText);
}

void TestZkToast::noticeIconsAndColours_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("iconPath");
    QTest::addColumn<QString>("style");
    QTest::newRow("warning grey") << 0 << 0 << ":/res/home/info_warning.png" << "color:#4a4a4a;";
    QTest::newRow("success red") << 1 << 1 << ":/res/dialog/dialog-succes.png" << "color:red;";
    QTest::newRow("disabled red") << 2 << 1 << ":/res/meeting/diableFunction.png" << "color:red;";
    // Values outside the known ones are accepted and leave the icon and the style empty, while the
    // text is still set.
    QTest::newRow("unknown") << 7 << 7 << "" << "";
}

void TestZkToast::noticeIconsAndColours()
{
    QFETCH(int, icon);
    QFETCH(int, colour);
    QFETCH(QString, iconPath);
    QFETCH(QString, style);
    JoinMeetingNotice notice;
    notice.setNotice(QStringLiteral("链接已复制"), NoticeIconStyle(icon), NoticeTextColor(colour));
    QCOMPARE(notice.iconPath(), iconPath);
    QCOMPARE(notice.titleLabel()->styleSheet(), style);
    QCOMPARE(notice.titleLabel()->text(), QStringLiteral("链接已复制"));
    // The picture is missing exactly when the path is empty, so a known icon whose resource fails
    // to load is caught here.
    QCOMPARE(notice.iconLabel()->pixmap(Qt::ReturnByValue).isNull(), iconPath.isEmpty());
}

void TestZkToast::noticeShownAgainHidesOnTheFirstTimer()
{
    JoinMeetingNotice notice;
    notice.show();
    QVERIFY(notice.isHideTimerActive());
    // Hiding by hand does not stop the timer that show() started.
    notice.hide();
    notice.show();
    // The second show has a timer of its own; the first one is not cancelled and hides the notice.
    int pending = 0;
    for (const QTimer* timer : notice.findChildren<QTimer*>())
        pending += timer->isActive() ? 1 : 0;
    QCOMPARE(pending, 2);
    // The notice goes at the end of the first timer, earlier than a full period after its second
    // show.
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 5000);
    // The second timer runs on after the notice is hidden, so its end needs a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!notice.isHideTimerActive(), 5000);
}

ZK_TEST_MAIN(TestZkToast)
#include "tst_zktoast.moc"
