/*
 * Drives the video-effects panel against a fake SDK and reads the outcome from the panel's form,
 * its tile models, the settings cache and the requests the fake recorded. The fake is installed
 * and signed in once for the whole run, while the panel is built anew for each test from cache
 * entries and a user folder that were cleared just before. Cache, manager and adaptor are shared
 * instances, so what a test stores there outlasts its panel. Questions open in a modal loop that
 * blocks the caller, so their answer is scheduled before the click that raises them.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/AIVideoSetting.h"
#include "settings/ZkAIVideoManager.h"
#include "settings/ZkEffectTilePainting.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui_AIVideoSetting.h"
#include "video/ZkVideoCell.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using ZkTest::FakeKorvSdk;

namespace {
constexpr int kStartCameraSlot = 66;
constexpr int kStopCameraSlot = 67;
constexpr int kVirtualBgModeSlot = 149;
constexpr int kBeautySlot = 152;
} // namespace

// The video-effects panel: its two modes, the grids it fills from the
// manager, the level bar, deletion after a question, and the preview that
// runs while it is shown.
class TestAIVideoSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndEmbeddedModes();
    void shrinkingListLeavesNoStaleTile();
    void clickSelectsATile();
    void levelBarAndCompareButton();
    void deletionAsksAndActsOnTheClickedPicture();
    void previewRunsWhileShown();

private:
    QModelIndex _indexOf(QStandardItemModel* model, const QString& name) const;
    // Answers the next modal question with the button of `sign`.
    void _answerNextDialog(int sign);

    FakeKorvSdk m_sdk;
    // A QPointer reads null once the panel is gone, so a test may delete the panel itself and
    // cleanup() then deletes null, which does nothing.
    QPointer<AIVideoSetting> m_panel;
    QTemporaryDir m_sources;
};

void TestAIVideoSetting::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 54);
}

void TestAIVideoSetting::init()
{
    ZkCache* cache = ZkCache::instance();
    // The panel is built from this state, so the clearing has to come before create(). The beauty
    // level has its own entry, named by the beauty key plus "_Smooth".
    cache->set(std::vector<std::string>(), ZkCacheKey::videoVirtualBgList());
    cache->remove(QStringList{ZkCacheKey::videoVirtualBg(), ZkCacheKey::videoBeauty(),
                              ZkCacheKey::videoBeauty() + QStringLiteral("_Smooth")});
    QDir(ZkAIVideoManager::userFolder()).removeRecursively();
    m_sdk.clearRequests();
    // The arguments true, false give the embedded panel; windowAndEmbeddedModes() builds the
    // window with false, true. The cast is unchecked and relies on create() returning an
    // AIVideoSetting.
    m_panel = static_cast<AIVideoSetting*>(ZkAIVideoSetting::create(true, false, nullptr));
    m_panel->resize(720, 620);
}

void TestAIVideoSetting::cleanup()
{
    delete m_panel.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes through the cells row by row and returns the first match, or an invalid index if there is
// none. Cells without a tile have an empty name, so an empty `name` would match one of those.
QModelIndex TestAIVideoSetting::_indexOf(QStandardItemModel* model, const QString& name) const
{
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (ZkEffectTiles::itemAt(index).name == name)
                return index;
        }
    return QModelIndex();
}

void TestAIVideoSetting::_answerNextDialog(int sign)
{
    // Has to be called before the click that opens the dialog: that click blocks in the dialog's
    // loop, and the timer fires inside it. Of the two signs used here, 0 refuses and 1 confirms.
    QTimer::singleShot(200, this, [sign] {
        auto* dialog = qobject_cast<ZkDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (ZkDialogButton* button : dialog->findChildren<ZkDialogButton*>()) {
            if (button->sign() == sign)
                button->click();
        }
    });
}

void TestAIVideoSetting::windowAndEmbeddedModes()
{
    Ui::AIVideoSetting* ui = m_panel->form();
    // isHidden() is asked because the panel is not shown here: isVisible() would be false for any
    // of its children.
    QVERIFY(ui->titleView->isHidden());
    QCOMPARE(ui->itemContainer->currentIndex(), 0);
    // Five backgrounds to a row in the settings.
    QCOMPARE(m_panel->model(0)->columnCount(), 5);
    QCOMPARE(ui->itemContainer->tabText(2), QStringLiteral("滤镜"));

    QScopedPointer<ZkAIVideoSetting> window(ZkAIVideoSetting::create(false, true, nullptr));
    auto* own = static_cast<AIVideoSetting*>(window.data());
    QCOMPARE(window->size(), QSize(420, 462));
    QVERIFY(!own->form()->titleView->isHidden());
    QCOMPARE(own->model(0)->columnCount(), 4);
}

void TestAIVideoSetting::shrinkingListLeavesNoStaleTile()
{
    QStandardItemModel* model = m_panel->model(0);
    QList<AIItem> list = ZkAIVideoManager::instance()->getVirtualBgItems();
    // clear, blur, six pictures and the add tile: two rows of five.
    QCOMPARE(list.size(), 9);
    QCOMPARE(model->rowCount(), 2);
    // Taking index 3 out four times drops the second to the fifth picture. Clear, blur, the first
    // and the last picture and the add tile remain: 9 - 4 = 5, exactly one row.
    list.removeAt(3);
    list.removeAt(3);
    list.removeAt(3);
    list.removeAt(3);
    m_panel->onItemsChanged(list, 0);
    QCOMPARE(model->rowCount(), 1);
    // Without the add tile four entries remain, so column 3 holds the last picture and column 4
    // must be blanked, not left with the tile it had.
    list.removeLast();
    m_panel->onItemsChanged(list, 0);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(ZkEffectTiles::itemAt(model->index(0, 3)).name, QStringLiteral("sunset"));
    QVERIFY(ZkEffectTiles::itemAt(model->index(0, 4)).name.isEmpty());
}

void TestAIVideoSetting::clickSelectsATile()
{
    m_panel->onDidClick(_indexOf(m_panel->model(0), QStringLiteral("blur")));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoVirtualBg()), QStringLiteral("blur"));
    QCOMPARE(m_sdk.requests(kVirtualBgModeSlot).last().arguments.value(0).toInt(), 1);
    QVERIFY(ZkEffectTiles::itemAt(_indexOf(m_panel->model(0), QStringLiteral("blur"))).selected);
}

void TestAIVideoSetting::levelBarAndCompareButton()
{
    Ui::AIVideoSetting* ui = m_panel->form();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    ui->itemContainer->setCurrentIndex(1);
    // "clear" is the beauty choice: no level to set.
    QVERIFY(ui->effectLevel->isHidden());
    m_panel->onDidClick(_indexOf(m_panel->model(1), QStringLiteral("Smooth")));
    QVERIFY(!ui->effectLevel->isHidden());
    // With no stored level, as init() left it, the slider starts at 50.
    QCOMPARE(ui->effectSlider->value(), 50);
    // The bar floats 8 px over the preview's bottom, 100 px in from its sides.
    QCOMPARE(ui->effectLevel->geometry(),
             QRect(100, ui->videoContainer->height() - 48, ui->videoContainer->width() - 200, 40));

    ui->effectSlider->setValue(0);
    QVERIFY(!ui->clearBtn->isEnabled());
    ui->effectSlider->setValue(1);
    QVERIFY(ui->clearBtn->isEnabled());
    // The -1 default tells a missing entry from a stored level.
    QCOMPARE(ZkCache::instance()->getInt32(ZkCacheKey::videoBeauty() + QStringLiteral("_Smooth"), -1), 1);
    ui->effectSlider->setValue(40);
    m_sdk.clearRequests();
    // Pressing the button sends level 0 and letting go sends the slider's 40 again. The cache
    // still reads 40 afterwards, so the comparison is not stored.
    emit ui->clearBtn->pressed();
    emit ui->clearBtn->released();
    const QList<FakeKorvSdk::Request> sent = m_sdk.requests(kBeautySlot);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).arguments, (QVariantList{1, 0}));
    QCOMPARE(sent.at(1).arguments, (QVariantList{1, 40}));
    QCOMPARE(ZkCache::instance()->getInt32(ZkCacheKey::videoBeauty() + QStringLiteral("_Smooth"), -1), 40);

    m_panel->onDidClick(_indexOf(m_panel->model(1), QStringLiteral("clear")));
    QVERIFY(ui->effectLevel->isHidden());
}

void TestAIVideoSetting::deletionAsksAndActsOnTheClickedPicture()
{
    ZkAIVideoManager* manager = ZkAIVideoManager::instance();
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString source = m_sources.filePath(QStringLiteral("own.png"));
    QVERIFY(picture.save(source));
    QVERIFY(manager->addImageFile(source));
    // The same file goes in twice and yields two entries, vbc_06 and vbc_07. With two identical
    // pictures, a deletion that hits the wrong one shows in the ids.
    QVERIFY(manager->addImageFile(source));
    const QModelIndex first = _indexOf(m_panel->model(0), QStringLiteral("vbc_06"));
    QVERIFY(first.isValid());

    _answerNextDialog(0);
    m_panel->onDidClickCloseBtn(first);
    QCOMPARE(manager->queryCustomFileIds().size(), size_t(2));

    _answerNextDialog(1);
    m_panel->onDidClickCloseBtn(first);
    // vbc_07 keeps its id; it is not moved down into the freed number.
    QCOMPARE(manager->queryCustomFileIds(), std::vector<std::string>{"vbc_07"});
    QVERIFY(_indexOf(m_panel->model(0), QStringLiteral("vbc_07")).isValid());
    QVERIFY(!_indexOf(m_panel->model(0), QStringLiteral("vbc_06")).isValid());
}

void TestAIVideoSetting::previewRunsWhileShown()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    QVERIFY(m_panel->previewCell());
    QVERIFY(sdk->isInPreview());
    QCOMPARE(m_sdk.requests(kStartCameraSlot).size(), 1);
    // The picture stays where the panel's layout puts it, under the level bar.
    Ui::AIVideoSetting* ui = m_panel->form();
    // The container appears after a delay, while the preview itself already runs.
    QTRY_VERIFY(!ui->videoContainer->isHidden());
    QCOMPARE(ui->videoContainer->pos(), QPoint(20, 0));
    // Sibling widgets are stacked in the order of children(), the last on top.
    const QObjectList stack = ui->videoContainer->children();
    QVERIFY(stack.indexOf(ui->effectLevel) > stack.indexOf(m_panel->previewCell()));
    m_panel->hide();
    // hide() has to end the preview before it returns; there is no wait here.
    QVERIFY(!m_panel->previewCell());
    QVERIFY(!sdk->isInPreview());
    QCOMPARE(m_sdk.requests(kStopCameraSlot).size(), 1);
    // Hidden before its delayed show: nothing is shown for a tile it no longer holds.
    m_panel->show();
    QVERIFY(m_panel->previewCell());
    m_panel->hide();
    // Twice the delay lets a show still pending from before hide() come due.
    QTest::qWait(AIVideoSetting::kShowDelayMs * 2);
    QVERIFY(m_panel->form()->videoContainer->isHidden());
    QCOMPARE(m_sdk.requests(kStartCameraSlot).size(), 2);
    // Deleted while shown, the panel stops the preview all the same.
    m_panel->show();
    QVERIFY(sdk->isInPreview());
    delete m_panel.data();
    QVERIFY(!sdk->isInPreview());
}

ZK_TEST_MAIN(TestAIVideoSetting)
#include "tst_aivideosetting.moc"
