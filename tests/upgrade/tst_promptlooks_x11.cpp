#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "upgrade/CoChairDialog.h"
#include "upgrade/QuitHintDialog.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/upgrade_detail_dialog.h"

#include <QScreen>
#include <QtTest>

#include <memory>

namespace {
// As on the users' screens that scale their desktop.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");

// The blue of the OK buttons' gradient (#69AEFF to #3876FF), within reach of both ends.
bool isButtonBlue(const QColor& c)
{
    return c.blue() > 230 && c.red() >= 0x38 - 12 && c.red() <= 0x87 + 12 && c.green() >= 0x76 - 12
           && c.green() <= 0xBE + 12;
}

int bluePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += isButtonBlue(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Grey pixels of the close cross (dark enough to be drawn, not the blue button).
int crossPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qGray(c.rgb()) < 200 && qAbs(c.red() - c.blue()) < 30 ? 1 : 0;
        }
    return count;
}
} // namespace

// The upgrade prompts and notices as the screen shows them at scale 1.25:
// a white card of the form's size in the middle of the screen, the close
// cross in its top right corner and the blue OK button in its bottom right.
class TestPromptLooksX11 : public QObject
{
    Q_OBJECT

private slots:
    void cardsOnTheScreen_data();
    void cardsOnTheScreen();
};

void TestPromptLooksX11::cardsOnTheScreen_data()
{
    QTest::addColumn<QString>("prompt");
    // The card inside the dialog, in logical pixels (the dialog's margins around it).
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("cross");
    QTest::newRow("compact prompt") << "compact" << QSize(422, 164) << 1 << true;
    QTest::newRow("detail prompt") << "detail" << QSize(520, 342) << 5 << true;
    QTest::newRow("quit hint") << "quit" << QSize(381, 143) << 5 << false;
    QTest::newRow("co-host notice") << "cochair" << QSize(424, 174) << 2 << true;
}

void TestPromptLooksX11::cardsOnTheScreen()
{
    QFETCH(QString, prompt);
    QFETCH(QSize, dialog);
    QFETCH(int, margin);
    QFETCH(bool, cross);
    QVERIFY(kScaled);
    if (!ZkX11::available())
        QSKIP("needs xdotool and an X server");

    std::unique_ptr<QDialog> shown;
    if (prompt == QLatin1String("compact")) {
        auto* compact = new UpgradeDialog(nullptr);
        compact->setCustomDialogStyle(UpgradeDialogTypeNewVersion, QStringLiteral("103.9.1"));
        shown.reset(compact);
    } else if (prompt == QLatin1String("detail")) {
        auto* detail = new upgrade_detail_dialog(nullptr);
        detail->setCustomDialogStyle(UpgradeDialogTypeNewVersion, QStringLiteral("103.9.1"), QStringLiteral("notes"),
                                     false);
        shown.reset(detail);
    } else if (prompt == QLatin1String("quit")) {
        auto* hint = new QuitHintDialog(nullptr);
        hint->setContentText(QStringLiteral("升级安装失败"));
        shown.reset(hint);
    } else {
        auto* notice = new CoChairDialog(nullptr);
        notice->setIsCochair(true);
        shown.reset(notice);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    const QRect screen = shown->screen()->availableGeometry();
    const QRect expected(screen.x() + (screen.width() - dialog.width()) / 2,
                         screen.y() + (screen.height() - dialog.height()) / 2, dialog.width(), dialog.height());
    const QRect card = expected.adjusted(margin, margin, -margin, -margin);
    const qreal ratio = shown->devicePixelRatioF();
    const QImage picture = ZkX11::grab(screen);
    const QRect cardPixels(qRound((card.x() - screen.x()) * ratio), qRound((card.y() - screen.y()) * ratio),
                           qRound(card.width() * ratio), qRound(card.height() * ratio));
    QRect body;
    QTRY_VERIFY2((body = ZkX11::whiteBody(ZkX11::grab(screen), picture.rect(), cardPixels.width() / 3),
                  (body.center() - cardPixels.center()).manhattanLength() <= 6
                      && qAbs(body.width() - cardPixels.width()) <= 6),
                 qPrintable(QStringLiteral("white card at %1,%2 %3x%4, not at %5,%6 %7x%8")
                                .arg(body.x()).arg(body.y()).arg(body.width()).arg(body.height())
                                .arg(cardPixels.x()).arg(cardPixels.y())
                                .arg(cardPixels.width()).arg(cardPixels.height())));
    const QImage now = ZkX11::grab(screen);
    // The OK button's blue in the bottom right quarter of the card, none in the left half.
    const QRect bottomRight(cardPixels.center().x(), cardPixels.center().y(), cardPixels.width() / 2,
                            cardPixels.height() / 2);
    QVERIFY2(bluePixels(now, bottomRight) > 400, "no blue OK button in the bottom right of the card");
    QCOMPARE(bluePixels(now, QRect(cardPixels.topLeft(), QSize(cardPixels.width() / 2, cardPixels.height()))), 0);
    if (cross) {
        const int corner = qRound(40 * ratio);
        const QRect topRight(cardPixels.right() - corner, cardPixels.top(), corner, corner);
        QVERIFY2(crossPixels(now, topRight) > 4, "no close cross in the top right corner of the card");
    }
}

ZK_TEST_MAIN(TestPromptLooksX11)
#include "tst_promptlooks_x11.moc"
