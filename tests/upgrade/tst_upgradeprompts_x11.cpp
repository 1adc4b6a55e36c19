/*
 * Shows the upgrade dialogs as real windows and checks their texts, button widths and visibility
 * through child widgets looked up by object name. The tests share no dialogs: each builds its own,
 * shows it without a modal loop and restyles it through the phases. _shot waits for a window to be
 * exposed and saves what the screen shows, so a dialog must be shown before it is passed in. The
 * licence test also compares Qt's idea of the window position with that of the X server.
 */
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/widgets/ZkTextBrowser.h"
#include "upgrade/AboutDialog.h"
#include "upgrade/CoChairDialog.h"
#include "upgrade/QuitHintDialog.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/UpgradingDialog.h"
#include "upgrade/upgrade_detail_dialog.h"

#include <QApplication>
#include <QDir>
#include <QTextBrowser>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The upgrade prompts on a real X server: what each phase shows, with the
// service's texts shown as plain text; screenshots kept for review.
class TestUpgradePrompts : public QObject
{
    Q_OBJECT

private slots:
    void compactPromptPhases();
    void licenceViewerFromTheAboutDialog();
    void detailPromptShowsNotesAsText();
    void installingAndQuitNotices();

private:
    static void _shot(QWidget* widget, const QString& name);
    static void _verifyButtonsHoldTheirText(const QWidget& dialog);
};

// A visible button has to be as wide as its text plus one line height of the font: a 60 pixel text
// with 16 pixel line spacing needs 76. Hidden buttons are skipped. A failed check returns from
// this helper alone, and the calling test goes on.
void TestUpgradePrompts::_verifyButtonsHoldTheirText(const QWidget& dialog)
{
    for (const char* name : {"bt_ok", "bt_cancel"}) {
        const auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        if (!button->isVisible())
            continue;
        const QFontMetrics metrics(button->font());
        QVERIFY2(button->width() >= metrics.horizontalAdvance(button->text()) + metrics.lineSpacing(),
                 qPrintable(button->text()));
    }
}

void TestUpgradePrompts::_shot(QWidget* widget, const QString& name)
{
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    // An exposed window may not have its final picture yet; the pause lets painting finish before
    // the grab.
    QTest::qWait(200);
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    // Window 0 in the grab below means the whole screen, so the picture is cut out by the frame
    // position and also shows whatever covers the dialog.
    const QRect frame = widget->frameGeometry();
    QVERIFY(widget->screen()
                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                .save(QDir(folder).filePath(name)));
}

// Takes one compact prompt through its phases. The order matters: what the failed installation
// shows depends on the finished download before it.
void TestUpgradePrompts::compactPromptPhases()
{
    UpgradeDialog dialog(nullptr);
    auto* title = dialog.findChild<QLabel*>(QStringLiteral("lb_title"));
    auto* version = dialog.findChild<QLabel*>(QStringLiteral("lb_version"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("bt_ok"));
    // The markup in the version is there on purpose: the label has to be in plain text format, so
    // the tags show as characters.
    dialog.setCustomDialogStyle(UpgradeDialogTypeNewVersion, QStringLiteral("<i>103.9.1</i>"));
    dialog.show();
    _shot(&dialog, QStringLiteral("upgrade-prompt-new.png"));
    QCOMPARE(version->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), QStringLiteral("检测到新版本"));
    _verifyButtonsHoldTheirText(dialog);
    // Widths are taken at show time: a restyle while shown keeps them.
    dialog.hide();
    dialog.setCustomDialogStyle(UpgradeDialogTypeLatest, QStringLiteral("103.9.1"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    _verifyButtonsHoldTheirText(dialog);
    auto* okButton = dialog.findChild<QPushButton*>(QStringLiteral("bt_ok"));
    // The width fitted to the "latest" style; the new-version style set below has to leave it
    // alone, because the dialog stays visible.
    const int shownWidth = okButton->width();
    dialog.setCustomDialogStyle(UpgradeDialogTypeNewVersion, QStringLiteral("103.9.1"));
    QCOMPARE(okButton->width(), shownWidth);

    dialog.setCustomDialogStyle(UpgradeDialogTypeDownLoading, QStringLiteral("103.9.1"));
    dialog.onDownloadPercent(40);
    _shot(&dialog, QStringLiteral("upgrade-prompt-downloading.png"));
    // While a download runs the compact prompt offers no OK button.
    QVERIFY(!ok->isVisible());

    // After a finished download, a failed installation changes neither the
    // title nor the OK button's text, and OK then does nothing.
    dialog.setCustomDialogStyle(UpgradeDialogTypeDownLoaded, QStringLiteral("103.9.1"));
    dialog.setCustomDialogStyle(UpgradeDialogTypeInstallFailed, QString());
    _shot(&dialog, QStringLiteral("upgrade-prompt-install-failed.png"));
    QCOMPARE(title->text(), QStringLiteral("下载完成"));
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    // Created just before the click, so it sees nothing but what this click emits.
    QSignalSpy clicks(&dialog, &UpgradeDialog::sgUpgradeClick);
    ok->click();
    QVERIFY(clicks.isEmpty());
    QVERIFY(dialog.isVisible());
}

// Notes from the service go into a plain text field, so the bold tags stay as typed and the line
// break is kept.
void TestUpgradePrompts::detailPromptShowsNotesAsText()
{
    upgrade_detail_dialog dialog(nullptr);
    dialog.setCustomDialogStyle(UpgradeDialogTypeNewVersion, QStringLiteral("103.9.1"),
                                QStringLiteral("修复若干问题\n<b>not bold</b>"), false);
    dialog.show();
    _shot(&dialog, QStringLiteral("upgrade-detail-new.png"));
    QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("pl_note"))->toPlainText(),
             QStringLiteral("修复若干问题\n<b>not bold</b>"));
    dialog.setCustomDialogStyle(UpgradeDialogTypeDownLoadFailed, QStringLiteral("103.9.1"), QString(), false);
    _shot(&dialog, QStringLiteral("upgrade-detail-failed.png"));
    // With an empty text the notes field is hidden altogether in the failed style.
    QVERIFY(!dialog.findChild<QPlainTextEdit*>(QStringLiteral("pl_note"))->isVisible());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("bt_ok"))->text(), QStringLiteral("确定"));
}

void TestUpgradePrompts::installingAndQuitNotices()
{
    UpgradingDialog installing(nullptr);
    installing.show();
    _shot(&installing, QStringLiteral("upgrade-installing.png"));
    // The spinner turns in 18-degree steps and comes back after 20 of them.
    QTRY_VERIFY(installing.angle() != 0);
    // The angle at this moment depends on how long the screenshot took, so only the step size is
    // checked: 18, 36 or 342 would all pass.
    QCOMPARE(installing.angle() % 18, 0);

    QuitHintDialog hint(nullptr);
    hint.setContentText(QStringLiteral("升级安装完成，请重启客户端，点击确认将退出客户端"));
    hint.show();
    _shot(&hint, QStringLiteral("upgrade-quit-hint.png"));
    // The notice has to stay below 500 pixels wide even with this long text.
    QVERIFY(hint.width() < 500);

    CoChairDialog notice(nullptr);
    // Set to false first, because the grant text is also the form's own: without the change, the
    // check below would pass even if setIsCochair(true) did nothing.
    notice.setIsCochair(false);
    notice.setIsCochair(true);
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("lb_detail"))->text(), QStringLiteral("主持人设置您为联席主持人"));
    // A language change puts the form's texts back: the grant text, an empty
    // title and window title, whatever the notice said.
    notice.setIsCochair(false);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and leaves ownership with the caller, so the event may live on
    // the stack.
    QCoreApplication::sendEvent(&notice, &change);
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("lb_detail"))->text(),
             QStringLiteral("主持人设置您为联席主持人"));
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("lb_title"))->text(), QString());
    QCOMPARE(notice.windowTitle(), QString());
}

// Opens the licence viewer from the about dialog and checks its text, then its position in three
// ways: from the X server, from Qt, and from the pixels on the screen.
void TestUpgradePrompts::licenceViewerFromTheAboutDialog()
{
    AboutDialog about(nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    about.findChild<QPushButton*>(QStringLiteral("bt_rightArrow"))->click();
    ZkTextBrowser* viewer = nullptr;
    // The viewer is a window of its own, so it is searched among the top-level widgets and not
    // under the about dialog. The assignment inside the condition is intended: each try searches
    // again until a visible viewer is found.
    QTRY_VERIFY((viewer = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ZkTextBrowser*>(widget))
                return found->isVisible() ? found : nullptr;
        }
        return static_cast<ZkTextBrowser*>(nullptr);
    }()));
    _shot(viewer, QStringLiteral("licence-viewer.png"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("license"));
    // The text Qt ships, with its preamble.
    const QString text = viewer->findChild<QTextBrowser*>()->toPlainText();
    QVERIFY(text.contains(QStringLiteral("The Qt Toolkit is Copyright (C) 2015 The Qt Company Ltd.")));
    QVERIFY(text.contains(QStringLiteral("Version 3, 29 June 2007")));
    // Centred on its screen, where the X server has it, where Qt believes it
    // is (Qt's position is the one the next move or resize starts from), and
    // where the card shows on the screen.
    about.hide();
    const QRect screen = viewer->screen()->availableGeometry();
    // The viewer is 420 by 480. On a free area of 1920 by 1080 starting at 0,0 that puts it at x =
    // (1920 - 420) / 2 = 750 and y = (1080 - 480) / 2 = 300.
    const QRect expected(screen.x() + (screen.width() - 420) / 2, screen.y() + (screen.height() - 480) / 2, 420, 480);
    const qreal ratio = viewer->devicePixelRatioF();
    const QRect onServer = ZkX11::geometry(QString::number(viewer->winId()));
    // The server counts device pixels and Qt logical ones: at a ratio of 2, a window at 1500,600
    // on the server is at 750,300 for Qt.
    const QRect onServerLogical(onServer.topLeft() / ratio, onServer.size() / ratio);
    QVERIFY2((onServerLogical.center() - expected.center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("on the server at %1,%2").arg(onServer.x()).arg(onServer.y())));
    // Qt learns of a move through events from the server, so its own position may lag behind and
    // is waited for.
    QTRY_VERIFY2((viewer->frameGeometry().topLeft() - expected.topLeft()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("Qt has it at %1,%2, not at %3,%4")
                                .arg(viewer->frameGeometry().x())
                                .arg(viewer->frameGeometry().y())
                                .arg(expected.x())
                                .arg(expected.y())));
    QCOMPARE(viewer->frameGeometry().topLeft(), onServerLogical.topLeft());
    // The card is the window without its margins of 30 left, right and below and 40 above, which
    // leaves 360 by 410.
    const QRect card = expected.adjusted(30, 40, -30, -30);
    const QImage centre = ZkX11::grab(card);
    // At a ratio of 1 the grab has 360 * 410 = 147600 pixels, so more than 18450 near-white ones
    // are needed.
    QVERIFY2(ZkX11::pixelsNear(centre, centre.rect(), Qt::white) > centre.width() * centre.height() / 4 / 2,
             "no white card in the middle of the screen");
    // The place the card would have if the viewer sat in the top left corner of the screen; a
    // single white pixel there fails the test. The about dialog was hidden earlier so that it
    // cannot add any.
    const QImage corner = ZkX11::grab(QRect(screen.topLeft() + QPoint(30, 40), card.size()));
    QCOMPARE(ZkX11::pixelsNear(corner, corner.rect(), Qt::white), 0);
    viewer->close();
}

ZK_TEST_MAIN(TestUpgradePrompts)
#include "tst_upgradeprompts_x11.moc"
