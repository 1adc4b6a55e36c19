#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/widgets/ZkDialog.h"

#include <QProcess>
#include <QtTest>

namespace {

// A plain window of one colour, decorated by the window manager.
class ColourWindow : public QWidget
{
public:
    ColourWindow(const QColor& colour, const QRect& geometry)
    {
        QPalette look = palette();
        look.setColor(QPalette::Window, colour);
        setPalette(look);
        setAutoFillBackground(true);
        setGeometry(geometry);
    }
};

const QColor kWindowColour(220, 0, 0);
const QColor kOtherColour(0, 0, 220);

} // namespace

class TestZkDialogX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modalDialogStaysAboveTheWindowItBlocks();
    void dialogRunModallyIsTransientForItsWindow();
};

void TestZkDialogX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs xdotool and an X server");
}

// The leave question of a meeting: a message dialog modal to the meeting
// window, shown over it. A click on the window raises the window; the
// question it waits for must stay above it, where the user can answer.
void TestZkDialogX11::modalDialogStaysAboveTheWindowItBlocks()
{
    ColourWindow window(kWindowColour, QRect(100, 100, 900, 600));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, &window);
    dialog.setMessage(QStringLiteral("会议录制中，离开会议后是否停止录制"));
    dialog.addButton(QStringLiteral("暂不退会"), ZkDialogButton::White);
    dialog.addButton(QStringLiteral("停止录制并退会"), ZkDialogButton::Blue);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.showCenter(&window, false);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect dialogArea(dialog.mapToGlobal(QPoint(0, 0)), dialog.size());

    // Another window over both, so that the click's raise shows on the screen.
    ColourWindow other(kOtherColour, QRect(60, 60, 1000, 500));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(ZkX11::activate(QString::number(other.winId())));
    QTRY_VERIFY(ZkX11::pixelsNear(ZkX11::grab(dialogArea), QRect(QPoint(), dialogArea.size()), kOtherColour) > 100);

    // The window's lower part, beside the other window and away from the dialog.
    const QPoint onWindow = window.mapToGlobal(QPoint(40, 580));
    QVERIFY(!dialogArea.contains(onWindow));
    QVERIFY(ZkX11::clickAt(onWindow));
    QTRY_COMPARE(ZkX11::pixelsNear(ZkX11::grab(dialogArea), QRect(QPoint(), dialogArea.size()), kOtherColour), 0);

    const QImage shown = ZkX11::grab(dialogArea);
    const QRect inside = QRect(QPoint(), dialogArea.size()).adjusted(10, 30, -10, -10);
    QCOMPARE(ZkX11::pixelsNear(shown, inside, kWindowColour), 0);
    QVERIFY(ZkX11::pixelsNear(shown, inside, Qt::white) > inside.width() * inside.height() / 8);
}

// A dialog run with exec() is modal to the whole application: the window
// manager learns the window it stands over, and keeps it above that window.
void TestZkDialogX11::dialogRunModallyIsTransientForItsWindow()
{
    ColourWindow window(kWindowColour, QRect(100, 100, 900, 600));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZkDialog dialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, &window);
    dialog.setMessage(QStringLiteral("退出登录？"));
    dialog.addButton(QStringLiteral("确定"), ZkDialogButton::Blue);
    QString property;
    QTimer::singleShot(0, &dialog, [&]() {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(dialog.winId()), QStringLiteral("WM_TRANSIENT_FOR")});
        if (xprop.waitForFinished(10000))
            property = QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
        dialog.findChild<ZkDialogButton*>()->click();
    });
    QCOMPARE(dialog.exec(), 0);
    bool ok = false;
    const quint64 owner = property.section(QLatin1Char('#'), 1).trimmed().toULongLong(&ok, 16);
    QVERIFY2(ok, qPrintable(property));
    QCOMPARE(owner, quint64(window.winId()));
}

ZK_TEST_MAIN(TestZkDialogX11)
#include "tst_zkdialog_x11.moc"
