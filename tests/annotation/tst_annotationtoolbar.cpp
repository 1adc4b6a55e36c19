/*
 * Exercises the annotation tool bar, its confirmation notice, the save-folder dialog and the
 * saving of an own shared area, mostly by clicking real buttons and recording the signals that
 * follow. The bar emits a tool or command number and a colour, and numbers() turns such recordings
 * into plain integers that can be compared as ordered lists. A click on a tool locks the tools for
 * about a second, and notices are deleted later than they are closed, so several checks wait. The
 * fake SDK and the handler's one tool bar outlive a single test, so tests that use them must clear
 * or restore them.
 */
#include "annotation/AnnotationHandler.h"
#include "annotation/Annotation_ToolBar.h"
#include "annotation/annotation_toolbar_save.h"
#include "annotation/annotationdelegate.h"
#include "annotation/paint_toolbar_color.h"
#include "annotation/paint_toolbar_notice.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <algorithm>

namespace {
// Request number under which the fake files the call that resumes the capture of shared content.
constexpr int kResumeContentCapture = 97;

// Reads only the first argument of each emission, so the spied signal needs at least one; the
// order of the emissions is kept.
QList<int> numbers(const QSignalSpy& spy)
{
    QList<int> result;
    for (const QList<QVariant>& args : spy) {
        const QVariant value = args.at(0);
        // The enums arrive as their own metatypes, so they are unpacked by type before the cast;
        // other values are read as integers.
        if (value.userType() == qMetaTypeId<AnnotationAction>())
            result << int(value.value<AnnotationAction>());
        else if (value.userType() == qMetaTypeId<AnnotationColor>())
            result << int(value.value<AnnotationColor>());
        else
            result << value.toInt();
    }
    return result;
}
} // namespace

// The floating annotation tool bar, its confirmation, the save-folder dialog
// and the controller of the user's own shared area.
class TestAnnotationToolBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void toolsLockForASecond();
    void clearAsksFirst();
    void hidingDropsTheOpenNotice();
    void colourNumbersMapToColours();
    void resetGoesBackToRedPencil();
    void resumeMousePutsThePointerInHand();
    void outsideAMeetingTheBarTakesNoClicks();
    void noticeTexts_data();
    void noticeTexts();
    void saveFolderIsMadeInside();
    void saveFolderTreeShowsFoldersFromTheTop();
    void saveFolderFailureStillReportsThePath();
    void ownShareSaving();

private:
    // Shared by the whole run and not cleared between tests, so a test that counts requests clears
    // it first.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestAnnotationToolBar::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestAnnotationToolBar::toolsLockForASecond()
{
    Annotation_ToolBar bar;
    QSignalSpy actions(&bar, &Annotation_ToolBar::sigAnnotationAction);
    // A new bar already holds the pencil, so the click changes nothing and emits nothing, but it
    // still starts the lock.
    bar.toolButton(AnnotationPencil)->click();
    QCOMPARE(actions.count(), 0);
    // Locked by the click on the current tool.
    bar.toolButton(AnnotationEraser)->click();
    QCOMPARE(actions.count(), 0);
    // A little longer than the one-second lock, so that the next click counts.
    QTest::qWait(1100);
    bar.toolButton(AnnotationEraser)->click();
    QCOMPARE(numbers(actions), QList<int>({AnnotationEraser}));
    AnnotationAction action;
    AnnotationColor color;
    // Fills both variables by reference. The colour is still the red of a new bar, since choosing
    // a tool leaves it alone.
    bar.updateActionColor(action, color);
    QCOMPARE(int(action), int(AnnotationEraser));
    QCOMPARE(int(color), int(AnnotationRed));
}

void TestAnnotationToolBar::clearAsksFirst()
{
    Annotation_ToolBar bar;
    QSignalSpy actions(&bar, &Annotation_ToolBar::sigAnnotationAction);
    bar.commandButton(AnnotationCleanAll)->click();
    // A QPointer turns null when the notice is deleted, which is how the test sees that it has
    // gone.
    QPointer<paint_toolbar_notice> notice = bar.clearNotice();
    QVERIFY(notice);
    // Cancelling answers twice (the cancel, then the closing): the tool, never a clean.
    notice->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
    // The pointer comes with the opening of the notice, so that nobody draws while the question is
    // open; the pencil then comes back as the tool held before.
    QCOMPARE(numbers(actions), QList<int>({AnnotationMouse, AnnotationPencil, AnnotationPencil}));
    // The notice is deleted only after control returns to the event loop, so this has to wait
    // instead of checking at once.
    QTRY_VERIFY_WITH_TIMEOUT(!notice, 5000);

    actions.clear();
    bar.commandButton(AnnotationCleanAll)->click();
    notice = bar.clearNotice();
    notice->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    // On confirmation the tool is given back before the clean is emitted, and no further answer
    // follows.
    QCOMPARE(numbers(actions), QList<int>({AnnotationMouse, AnnotationPencil, AnnotationCleanAll}));
    QTRY_VERIFY_WITH_TIMEOUT(!notice, 5000);

    // A second click makes a new notice; the earlier one stays open.
    bar.commandButton(AnnotationCleanAll)->click();
    // clearNotice() hands out the latest notice only, so the first one is kept here before the
    // second click replaces it.
    QPointer<paint_toolbar_notice> first = bar.clearNotice();
    bar.commandButton(AnnotationCleanAll)->click();
    QVERIFY(bar.clearNotice() != first);
    QVERIFY(first && first->isVisible());
    QPointer<paint_toolbar_notice> second = bar.clearNotice();
    first->findChild<QPushButton*>(QStringLiteral("pushButton_2"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!second, 5000);
    // Deleted by hand so that it does not stay open after the test; if it were already gone, the
    // QPointer would be null and the delete would do nothing.
    delete first;

    actions.clear();
    // Saving asks nothing: one signal goes out at once, without the switch to the pointer that
    // clearing makes.
    bar.commandButton(AnnotationSave)->click();
    QCOMPARE(numbers(actions), QList<int>({AnnotationSave}));
}

void TestAnnotationToolBar::hidingDropsTheOpenNotice()
{
    Annotation_ToolBar bar;
    // The bar must be visible first, because hiding a widget that was never shown sends it no hide
    // event.
    bar.show();
    QSignalSpy actions(&bar, &Annotation_ToolBar::sigAnnotationAction);
    bar.commandButton(AnnotationCleanAll)->click();
    QPointer<paint_toolbar_notice> notice = bar.clearNotice();
    // Drops the signals of the opening, so that the count below covers the hiding alone.
    actions.clear();
    bar.hide();
    QTRY_VERIFY(!notice);
    // Unlike a cancel, hiding gives no answer: neither the tool nor a clean is emitted.
    QCOMPARE(actions.count(), 0);
}

void TestAnnotationToolBar::colourNumbersMapToColours()
{
    Annotation_ToolBar bar;
    QSignalSpy colors(&bar, &Annotation_ToolBar::sigAnnotationColor);
    // 3 comes first to show that a colour is reported even when it is the current one. A number
    // outside 1 to 4, here 9, ends up as yellow.
    for (int num : {3, 1, 2, 4, 9})
        bar.onRecvColorFlag(num);
    QCOMPARE(numbers(colors), QList<int>({AnnotationRed, AnnotationBlack, AnnotationBlue, AnnotationYellow,
                                           AnnotationYellow}));
}

void TestAnnotationToolBar::resetGoesBackToRedPencil()
{
    Annotation_ToolBar bar;
    // Tool and colour are both moved away from their defaults before the spies exist, so the spies
    // record only what the reset emits.
    bar.toolButton(AnnotationHighlighter)->click();
    bar.onRecvColorFlag(2);
    QSignalSpy actions(&bar, &Annotation_ToolBar::sigAnnotationAction);
    QSignalSpy colors(&bar, &Annotation_ToolBar::sigAnnotationColor);
    // Comes right after a tool click, while the tools are still locked: the lock holds back
    // clicks, not this call.
    bar.resumeAnnotationAction();
    QCOMPARE(numbers(actions), QList<int>({AnnotationPencil}));
    QCOMPARE(numbers(colors), QList<int>({AnnotationRed}));
    QCOMPARE(bar.currentTool(), int(AnnotationPencil));
}

void TestAnnotationToolBar::resumeMousePutsThePointerInHand()
{
    Annotation_ToolBar bar;
    bar.toolButton(AnnotationEraser)->click();
    bar.onRecvColorFlag(2);
    QSignalSpy actions(&bar, &Annotation_ToolBar::sigAnnotationAction);
    QSignalSpy colors(&bar, &Annotation_ToolBar::sigAnnotationColor);
    bar.resumeAnnotationMouse();
    QCOMPARE(numbers(actions), QList<int>({AnnotationMouse}));
    QCOMPARE(bar.currentTool(), int(AnnotationMouse));
    // The colour stays; only the tool changes, and its look with it.
    QVERIFY(colors.isEmpty());
    QCOMPARE(bar.currentColor(), int(AnnotationBlue));
    // The picture in the style sheet is what marks the tool in hand, so the pointer must have the
    // selected one and the eraser must have lost it.
    QVERIFY(bar.toolButton(AnnotationMouse)->styleSheet().startsWith(
        QStringLiteral("QToolButton{border: 0px; image: url(:/res/AnnotationBoard/mouse_selected.png);}")));
    QVERIFY(bar.toolButton(AnnotationEraser)->styleSheet().startsWith(
        QStringLiteral("QToolButton{border: 0px; image: url(:/res/AnnotationBoard/eraser.png);}")));
    // Already in hand: nothing more is said.
    actions.clear();
    bar.resumeAnnotationMouse();
    QVERIFY(actions.isEmpty());

    // The handler forwards to its one tool bar.
    auto* shared = static_cast<Annotation_ToolBar*>(AnnotationHandler::getInstance()->getAnnotattationToolbarPtr());
    // The handler's bar is shared by the process and may hold any tool by now. Starting from the
    // pencil makes sure that the next call has something to change.
    shared->resumeAnnotationAction();
    AnnotationHandler::getInstance()->resumeAnnotationMouse();
    QCOMPARE(shared->currentTool(), int(AnnotationMouse));
    AnnotationHandler::getInstance()->setAnnotationToolbarState(false);
    QVERIFY(!shared->meetingState());
    AnnotationHandler::getInstance()->setAnnotationToolbarState(true);
    QVERIFY(shared->meetingState());
    // Leaves the shared bar in a meeting and with the red pencil, as later users of the handler
    // may expect.
    shared->resumeAnnotationAction();
}

void TestAnnotationToolBar::outsideAMeetingTheBarTakesNoClicks()
{
    // A new bar counts as being in a meeting: the clear button opens its notice without a call to
    // setMeetingState().
    Annotation_ToolBar bar;
    bar.show();
    QSignalSpy actions(&bar, &Annotation_ToolBar::sigAnnotationAction);
    bar.commandButton(AnnotationCleanAll)->click();
    QPointer<paint_toolbar_notice> notice = bar.clearNotice();
    QVERIFY(notice);
    actions.clear();

    bar.setMeetingState(false);
    // The open confirmation goes without an answer.
    QTRY_VERIFY(!notice);
    QVERIFY(actions.isEmpty());
    // All six buttons are tried, tools and commands alike.
    for (int action : {int(AnnotationMouse), int(AnnotationPencil), int(AnnotationHighlighter), int(AnnotationEraser),
                       int(AnnotationCleanAll), int(AnnotationSave)}) {
        // Sends a real press and release through event delivery, where click() would call the
        // button directly.
        QTest::mouseClick(bar.commandButton(action), Qt::LeftButton);
    }
    QVERIFY(actions.isEmpty());
    QVERIFY(!bar.clearNotice());

    // Back in a meeting the tools answer again.
    bar.setMeetingState(true);
    // The tool answers at once, without a wait for the lock, so the clicks made outside the
    // meeting did not start one.
    QTest::mouseClick(bar.toolButton(AnnotationHighlighter), Qt::LeftButton);
    QCOMPARE(numbers(actions), QList<int>({AnnotationHighlighter}));
}

void TestAnnotationToolBar::noticeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("close") << 1 << "关闭白板" << "关闭白板将会使通话中的所有人退出白板功能";
    // The four leading spaces belong to the text and are compared too.
    QTest::newRow("clear board") << 2 << "清除白板" << "    确定清除白板中的所有内容？";
    QTest::newRow("clear annotation") << 3 << "清除提示" << "您将清除所有人的标注内容，请确认是否继续？";
}

void TestAnnotationToolBar::noticeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // The number alone selects title and message.
    paint_toolbar_notice notice(type);
    QCOMPARE(notice.title(), title);
    QCOMPARE(notice.message(), message);
    QSignalSpy annotation(&notice, &paint_toolbar_notice::clearAnnotation);
    QSignalSpy closed(&notice, &paint_toolbar_notice::sigClosed);
    notice.findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
    // The close button reports the closing once and does not count as consent to clear.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(annotation.count(), 0);
}

void TestAnnotationToolBar::saveFolderIsMadeInside()
{
    QTemporaryDir dir;
    annotation_toolbar_save dialog;
    QStringList reported;
    // The signal passes its path as a non-const reference, so the lambda takes it the same way;
    // the path is copied into the list.
    connect(&dialog, &annotation_toolbar_save::saveFileFolderPath, this, [&reported](QString& path) { reported << path; });
    // Slashes and leading dots would lead out of the chosen folder if the name were used as it is.
    // Each slash becomes an underscore, which leaves one plain folder name: ".._.._Ann_e".
    QString name = QStringLiteral("../../Ann/e");
    dialog.setFileFolderName(name);
    dialog.chooseFolder(dir.path());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("right")), Qt::LeftButton);
    QCOMPARE(reported.size(), 1);
    const QString path = reported.at(0);
    QVERIFY(QDir(path).exists());
    QFileInfo made(path);
    // The chosen folder, "//" and the new folder's name.
    QCOMPARE(path, dir.path() + QStringLiteral("//") + made.fileName());
    QVERIFY(made.fileName().startsWith(QStringLiteral(".._.._Ann_e_标注图片_")));
    QCOMPARE(made.fileName().right(14).size(), 14);

    // Confirming again without a new choice reports the same folder.
    dialog.findChild<QPushButton*>(QStringLiteral("right"))->click();
    QCOMPARE(reported.at(1), path);
    // Cancelling uses the same signal with an empty path, so receivers have to check for that
    // before they save.
    dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    QCOMPARE(reported.at(2), QString());

    // A meeting name of 100 CJK characters is cut so that the folder's name
    // fits the file system, its time stamp kept whole.
    QString longName(100, QChar(0x4F1A));
    dialog.setFileFolderName(longName);
    dialog.chooseFolder(dir.path());
    dialog.findChild<QPushButton*>(QStringLiteral("right"))->click();
    QCOMPARE(reported.size(), 4);
    const QFileInfo longFolder(reported.at(3));
    QVERIFY2(longFolder.isDir(), qPrintable(reported.at(3)));
    // Counted in bytes, not characters. The suffix takes 14 bytes and the time stamp 14 more,
    // which leaves 227 for the meeting's name, or 75 whole characters; the next check asks for at
    // least 70 of them.
    QVERIFY(longFolder.fileName().toUtf8().size() <= 255);
    QVERIFY(longFolder.fileName().startsWith(QString(70, QChar(0x4F1A))));
    // The character before the suffix must be a whole one, so the cut may not fall inside its
    // three bytes.
    QVERIFY(QRegularExpression(QStringLiteral("会_标注图片_\\d{14}$")).match(longFolder.fileName()).hasMatch());

    // A meeting without a name: the folder is the suffix alone.
    QString none;
    dialog.setFileFolderName(none);
    dialog.chooseFolder(dir.path());
    dialog.findChild<QPushButton*>(QStringLiteral("right"))->click();
    QCOMPARE(reported.size(), 5);
    // The underscore that would separate the name from the suffix stays even with no name before
    // it.
    QVERIFY2(QRegularExpression(QStringLiteral("^_标注图片_\\d{14}$")).match(QFileInfo(reported.at(4)).fileName()).hasMatch(),
             qPrintable(reported.at(4)));
}

// The tree starts at the top of the file system and lists folders by name only.
void TestAnnotationToolBar::saveFolderTreeShowsFoldersFromTheTop()
{
    annotation_toolbar_save dialog;
    QTreeView* tree = dialog.tree();
    QFileSystemModel* model = dialog.model();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(tree->rootIndex(), model->index(model->myComputer().toString()));
    // Without the Files flag the model leaves out plain files, and the second flag drops "." and
    // "..".
    QCOMPARE(model->filter(), QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(tree->header()->isHidden());
    // Columns 1 to 3 of a QFileSystemModel are size, type and date; column 0 is the name.
    for (int column = 1; column <= 3; ++column)
        QVERIFY(tree->isColumnHidden(column));
    QVERIFY(!tree->isColumnHidden(0));
}

void TestAnnotationToolBar::saveFolderFailureStillReportsThePath()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone"));
    // The folder has to exist while it is being chosen; it is removed only afterwards.
    QDir().mkpath(gone);
    annotation_toolbar_save dialog;
    QStringList reported;
    connect(&dialog, &annotation_toolbar_save::saveFileFolderPath, this, [&reported](QString& path) { reported << path; });
    QString name = QStringLiteral("Ann");
    dialog.setFileFolderName(name);
    dialog.chooseFolder(gone);
    // The chosen folder disappears before the confirmation: nothing can be
    // made in it, and the folder that should exist is reported all the same.
    QVERIFY(QDir(gone).removeRecursively());
    dialog.findChild<QPushButton*>(QStringLiteral("right"))->click();
    QCOMPARE(reported.size(), 1);
    // The path is put together from the chosen folder and the name whether or not the folder could
    // be made, so a reported path is no proof that it exists.
    QVERIFY2(reported.at(0).startsWith(gone + QStringLiteral("//Ann_标注图片_")), qPrintable(reported.at(0)));
    QVERIFY(!QFileInfo::exists(reported.at(0)));
}

void TestAnnotationToolBar::ownShareSaving()
{
    annotationdelegate delegate(nullptr, 12, 48, false);
    // Drops the requests recorded before this point, so that the counts below start at zero.
    m_sdk.clearRequests();
    QSignalSpy done(&delegate, &annotationdelegate::saveAnnotationDone);
    QString nothing;
    // With an empty path the save still runs to its end: it reports that it is done and asks the
    // SDK once to resume the capture.
    delegate.setDualcontentAnnotationSaveInfos(nothing);
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(m_sdk.requests(kResumeContentCapture).size(), 1);

    // Paused content is not resumed.
    delegate.setContentPause(true);
    QString one = QStringLiteral("x");
    delegate.setDualcontentAnnotationSaveInfos(one);
    QTRY_COMPARE(done.count(), 2);
    // The count covers both saves, so 1 means that the second added no request although it
    // finished as well.
    QCOMPARE(m_sdk.requests(kResumeContentCapture).size(), 1);

    // Refused, and the state stays 0. The second call checks that a refusal leaves nothing behind
    // that would let a repeat through.
    QVERIFY(!delegate.setAPPShareAnnotationOnTheTop(true));
    QCOMPARE(delegate.stayOnTopState(), 0);
    QVERIFY(!delegate.setAPPShareAnnotationOnTheTop(true));

    delegate.isMonitorShare(nullptr, false, false, true);
    QVERIFY(!delegate.annotationOn());

    // A region on the screen is grabbed relative to that screen and saved; a
    // screen that cannot be grabbed (offscreen, Wayland) is told, not ignored.
    QTemporaryDir dir;
    QSignalSpy failed(&delegate, &annotationdelegate::sigSaveFailed);
    // The region is left, top, width and height in screen coordinates.
    delegate.updateAnnotation(10, 10, 200, 100);
    QString path = dir.filePath(QStringLiteral("own.png"));
    delegate.setDualcontentAnnotationSaveInfos(path);
    // Which branch runs depends on the platform. Either the file exists and lastSaved() names it,
    // or there is an error text and neither of the two; a mixture fails the test.
    if (failed.isEmpty()) {
        QCOMPARE(delegate.lastSaved(), path);
        QVERIFY(QFile::exists(path));
    } else {
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(delegate.lastSaved().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // A screen that matches no name leaves the save without a picture.
    QString monitor = QStringLiteral("no such screen");
    // The unknown name is set before the switch to sharing a whole monitor, so that the next save
    // looks for a screen by it.
    delegate.updateMonitorName(monitor);
    delegate.isMonitorShare(nullptr, true, true, true);
    QString other = dir.filePath(QStringLiteral("other.png"));
    delegate.setDualcontentAnnotationSaveInfos(other);
    QVERIFY(!QFile::exists(other));
}

QTEST_MAIN(TestAnnotationToolBar)
#include "tst_annotationtoolbar.moc"
