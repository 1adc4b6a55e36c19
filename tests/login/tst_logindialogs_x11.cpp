#include "login/FastFeedbackDialog.h"
#include "login/LoginSignOnPending.h"
#include "login/ThirdLoginWindow.h"
#include "login/ThirdLoginWindowForm.h"
#include "support/X11Tools.h"
#include "ui_LoginWindow.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {
// Looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");
constexpr qreal kScale = 1.25;

// A widget's rectangle on the screen, in screen pixels.
QRect onScreen(const QWidget* w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QRect(qRound(at.x() * kScale), qRound(at.y() * kScale), qRound(w->width() * kScale),
                 qRound(w->height() * kScale));
}

bool near(const QColor& c, const QColor& expected, int tolerance)
{
    return qAbs(c.red() - expected.red()) <= tolerance && qAbs(c.green() - expected.green()) <= tolerance
           && qAbs(c.blue() - expected.blue()) <= tolerance;
}

QString describe(const QColor& c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QImage grabScreen(const QWidget* w)
{
    return w->screen()->grabWindow(0).toImage();
}
} // namespace

// The login window's dialogs on the screen at 125 %: what their style sheets
// say is drawn where the user looks.
class TestLoginDialogsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void feedbackSubmitButtonHasNoFrame();
    void signOnWindowFramesHaveTheirBorder();
    void velkiPageShowsSupportNumber();
};

void TestLoginDialogsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    QVERIFY(kScaled);
}

void TestLoginDialogsX11::feedbackSubmitButtonHasNoFrame()
{
    FastFeedbackDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.devicePixelRatioF(), kScale);
    const auto* submit = dialog.findChild<QPushButton*>(QStringLiteral("bt_up"));
    QVERIFY(submit && !submit->isEnabled());

    // The disabled button is one pale blue with round corners: no frame
    // line along its edges, and the dialog's white beyond its corners.
    const QColor pale(199, 218, 255);
    const QRect button = onScreen(submit);
    QImage screen;
    QTRY_VERIFY(near((screen = grabScreen(&dialog)).pixelColor(button.center()), pale, 6));
    ZkX11::screenshot(QStringLiteral("feedback-dialog.png"));
    // One pixel in from each edge: a frame line of 1.25 screen pixels would
    // still show there, wherever the edge falls.
    const QList<QPoint> edges{{button.center().x(), button.top() + 1}, {button.center().x(), button.bottom() - 1},
                              {button.left() + 1, button.center().y()}, {button.right() - 1, button.center().y()}};
    for (const QPoint& edge : edges) {
        const QColor c = screen.pixelColor(edge);
        QVERIFY2(near(c, pale, 12), qPrintable(QStringLiteral("edge at %1,%2 is %3")
                                                  .arg(edge.x()).arg(edge.y()).arg(describe(c))));
    }
    const QColor corner = screen.pixelColor(button.topLeft());
    QVERIFY2(corner.red() > 225 && corner.green() > 230, qPrintable(describe(corner)));
}

void TestLoginDialogsX11::signOnWindowFramesHaveTheirBorder()
{
    LoginSignOnPending pending;
    ThirdLoginWindow window(nullptr, QPoint(), &pending);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.form()->sso_login_btn->click();
    QCOMPARE(window.form()->stackedWidget->currentWidget(), window.form()->sso_frame->parentWidget());
    // Painted and handed to the X server now, so that no picture of the
    // choice page is read back for it.
    window.repaint();

    const QColor border(0xD8, 0xD8, 0xD8);
    for (QFrame* frame : {window.form()->content_frame, window.form()->sso_frame}) {
        const QRect area = onScreen(frame);
        // Half-way down each side the 1 px line covers one of the two
        // outermost screen pixels, whichever way the edge rounds.
        const QPoint left(area.left(), area.center().y());
        const QPoint right(area.right(), area.center().y());
        const auto lineAt = [&](const QImage& screen, const QPoint& edge, int inward) {
            return near(screen.pixelColor(edge), border, 24)
                   || near(screen.pixelColor(edge + QPoint(inward, 0)), border, 24);
        };
        QImage screen;
        QTRY_VERIFY(lineAt(screen = grabScreen(&window), left, 1));
        for (const QPoint& edge : {left, right}) {
            const QColor c = screen.pixelColor(edge);
            QVERIFY2(lineAt(screen, edge, edge == left ? 1 : -1),
                     qPrintable(QStringLiteral("%1 edge at %2,%3 is %4")
                                                         .arg(frame->objectName())
                                                         .arg(edge.x())
                                                         .arg(edge.y())
                                                         .arg(describe(c))));
        }
    }
    ZkX11::screenshot(QStringLiteral("signon-window-frames.png"));
}

void TestLoginDialogsX11::velkiPageShowsSupportNumber()
{
    QWidget window;
    Ui_LoginWindow form;
    form.setupUi(&window);
    form.stackedWidget->setCurrentWidget(form.page_velki);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The label's second line is centred: with a number after its caption it
    // reaches further right than the caption alone would.
    const QLabel* company = form.velki_company;
    const QFontMetrics metrics = company->fontMetrics();
    const QString line = company->text().section(QLatin1Char('\n'), 1, 1);
    const int caption = metrics.horizontalAdvance(QStringLiteral("技术支持电话："));
    const int whole = metrics.horizontalAdvance(line);
    QVERIFY2(whole > caption + 20, qPrintable(line));
    const QRect label = onScreen(company);
    const int centre = label.center().x();
    const QRect beyondCaption(centre + qRound((caption / 2 + 4) * kScale), label.center().y(),
                              qRound((whole - caption) / 2 * kScale) - 8, qRound(metrics.lineSpacing() * kScale));
    QImage screen;
    const auto ink = [&](const QImage& picture) {
        int dark = 0;
        for (int y = beyondCaption.top(); y <= beyondCaption.bottom(); ++y)
            for (int x = beyondCaption.left(); x <= beyondCaption.right(); ++x)
                dark += picture.pixelColor(x, y).lightness() < 160;
        return dark;
    };
    QTRY_VERIFY2(ink(screen = grabScreen(&window)) > 10, "no number after the support caption");
    ZkX11::screenshot(QStringLiteral("velki-page.png"));
}

QTEST_MAIN(TestLoginDialogsX11)
#include "tst_logindialogs_x11.moc"
