#include "support/TestEnvironment.h"
#include "ui/framework/ZkPointerSearchErrors.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QStringList>
#include <QtTest>
#include <xcb/xcb.h>

// Modal windows hidden under the pointer on a real X server with a window
// manager: the errors Qt's search for the window under the pointer meets
// while the window manager lets the frame go stay out of the log, and an
// error about the client's own window does not.
class TestPointerSearchErrors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void takesOnlyForeignSearchErrors_data();
    void takesOnlyForeignSearchErrors();
    void modalWindowsHiddenUnderThePointerLogNoXError();

private:
    static void _collect(QtMsgType type, const QMessageLogContext& context, const QString& text);
    static QStringList s_xErrors;
    static QtMessageHandler s_previous;
};

QStringList TestPointerSearchErrors::s_xErrors;
QtMessageHandler TestPointerSearchErrors::s_previous = nullptr;

void TestPointerSearchErrors::_collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("XCB error")))
        s_xErrors << text;
    s_previous(type, context, text);
}

void TestPointerSearchErrors::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    s_previous = qInstallMessageHandler(_collect);
    ZkPointerSearchErrors::install();
}

void TestPointerSearchErrors::cleanupTestCase()
{
    if (s_previous)
        qInstallMessageHandler(s_previous);
}

void TestPointerSearchErrors::takesOnlyForeignSearchErrors_data()
{
    QTest::addColumn<quint8>("responseType");
    QTest::addColumn<quint8>("code");
    QTest::addColumn<quint8>("request");
    QTest::addColumn<quint32>("window");
    QTest::addColumn<bool>("taken");
    // The client's range: 0x00600000 under the mask 0x001fffff.
    QTest::newRow("window manager's frame") << quint8(0) << quint8(3) << quint8(40) << quint32(0x00200430) << true;
    QTest::newRow("own window") << quint8(0) << quint8(3) << quint8(40) << quint32(0x00600017) << false;
    QTest::newRow("another request") << quint8(0) << quint8(3) << quint8(2) << quint32(0x00200430) << false;
    QTest::newRow("another error") << quint8(0) << quint8(8) << quint8(40) << quint32(0x00200430) << false;
    QTest::newRow("no error") << quint8(XCB_CONFIGURE_NOTIFY) << quint8(3) << quint8(40) << quint32(0x00200430)
                              << false;
}

void TestPointerSearchErrors::takesOnlyForeignSearchErrors()
{
    QFETCH(quint8, responseType);
    QFETCH(quint8, code);
    QFETCH(quint8, request);
    QFETCH(quint32, window);
    QFETCH(bool, taken);
    xcb_generic_error_t error{};
    error.response_type = responseType;
    error.error_code = code;
    error.major_code = request;
    error.resource_id = window;
    QCOMPARE(ZkPointerSearchErrors::isForeignSearchError(&error, 0x00600000, 0x001fffff), taken);
}

void TestPointerSearchErrors::modalWindowsHiddenUnderThePointerLogNoXError()
{
    // Each time the window manager's frame may be gone before the search
    // reaches it; enough rounds make that happen.
    s_xErrors.clear();
    for (int round = 0; round < 40; ++round) {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setGeometry(300, 200, 320, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCursor::setPos(dialog.frameGeometry().center());
        QGuiApplication::sync();
        dialog.hide();
        QGuiApplication::sync();
    }
    QGuiApplication::sync();
    QVERIFY2(s_xErrors.isEmpty(), qPrintable(s_xErrors.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestPointerSearchErrors)
#include "tst_pointersearcherrors_x11.moc"
