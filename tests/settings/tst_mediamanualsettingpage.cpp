/*
 * Tests a page of audio and video options. A pick is followed to three places: the two numbers
 * kept in the cache, the records that reach the fake SDK, and the hint that a restart is needed.
 * Live options are sent at once, while capture and render only store their pair and show a hint.
 * Every test starts with the options' cache keys removed and a page of its own; a navigator that
 * counts takes the place of a real restart. The restore runs through a dialog that can outlive the
 * page, so the tests delete dialogs themselves.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/MediaManualSettingPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "ui_MediaManualSettingPage.h"

#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kSetManualMediaSlot = 195;

// Counts the restarts the page asks for.
class RestartCounter : public ZkTest::RecordingNavigator
{
public:
    void restartClient() override { ++restarts; }
    // Shared by the whole run, so init() sets it back to 0.
    int restarts = 0;
};

using Pairs = QList<QPair<int, int>>;

// The records of every manual-media request, in order.
QList<Pairs> manualMediaSent(const FakeKorvSdk& sdk)
{
    // One entry per request, each with its records as (option, value): five records sent together
    // and five requests of one record each stay distinguishable.
    QList<Pairs> sent;
    for (const FakeKorvSdk::Request& request : sdk.requests(kSetManualMediaSlot)) {
        Pairs items;
        for (const QVariant& item : request.arguments.value(0).toList())
            items.append({item.toList().value(0).toInt(), item.toList().value(1).toInt()});
        sent.append(items);
    }
    return sent;
}

// The tests use sign 1 to confirm and sign 0 to cancel; null means the dialog has no button with
// that sign.
ZkDialogButton* dialogButton(ZkDialog* dialog, int sign)
{
    for (ZkDialogButton* candidate : dialog->findChildren<ZkDialogButton*>()) {
        if (candidate->sign() == sign)
            return candidate;
    }
    return nullptr;
}

void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    // Sent straight to the widget and handled before the call returns, so the effect can be
    // checked on the next line, and a label that is hidden at the moment gets the press too.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

int stored(const QString& key)
{
    // -1 stands for a missing key, which keeps it apart from a stored 0.
    return ZkCache::instance()->getInt32(key, -1);
}
} // namespace

// Lets the sent column carry a Pairs through QVariant; the macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Pairs)

// The professional media page: what a pick stores and sends, the stored
// choices on a new page, the restore and the restart.
class TestMediaManualSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickStoresAndSends_data();
    void pickStoresAndSends();
    void aPickShowsAgainInANewPage();
    void confirmedRestoreResetsMovedListsAndRestartsOnce();
    void cancelledRestoreChangesNothing();
    void pressesOnTheLinks();
    void techniqueNamesStayOnLanguageChange();

private:
    void _newPage();
    ZkDialog* _openRestore();

    FakeKorvSdk m_sdk;
    RestartCounter m_navigator;
    // Null once the page is gone, so cleanup() may run after a test has deleted the page itself.
    QPointer<MediaManualSettingPage> m_page;
};

void TestMediaManualSettingPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 51);
    ZkWindowNavigator::install(&m_navigator);
}

void TestMediaManualSettingPage::init()
{
    m_navigator.restarts = 0;
    ZkCache* cache = ZkCache::instance();
    // A new page takes its choices from these keys, so they go before _newPage() builds one.
    for (const QString& key :
         {ZkCacheKey::useOsHandle(), ZkCacheKey::useOsHandleData(), ZkCacheKey::cleanReplyVoice(),
          ZkCacheKey::cleanReplyVoiceData(), ZkCacheKey::backNoise(), ZkCacheKey::backNoiseData(),
          ZkCacheKey::encodeSpeed(), ZkCacheKey::encodeSpeedData(), ZkCacheKey::decodeSpeed(),
          ZkCacheKey::decodeSpeedData(), ZkCacheKey::cpature(), ZkCacheKey::cpatureData(), ZkCacheKey::render(),
          ZkCacheKey::renderData()})
        cache->remove(key);
    _newPage();
}

void TestMediaManualSettingPage::cleanup()
{
    delete m_page.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The old page goes first and the requests are cleared after it, so the record holds just what the
// new page sends on its own.
void TestMediaManualSettingPage::_newPage()
{
    delete m_page.data();
    m_sdk.clearRequests();
    m_page = new MediaManualSettingPage(nullptr);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

ZkDialog* TestMediaManualSettingPage::_openRestore()
{
    // The dialog exists as soon as the press returns; the caller has to delete it.
    press(m_page->form()->label_AudioManual_notice_click);
    return m_page->restoreDialog();
}

void TestMediaManualSettingPage::pickStoresAndSends_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("indexKey");
    QTest::addColumn<QString>("valueKey");
    QTest::addColumn<int>("value");
    QTest::addColumn<Pairs>("sent");
    QTest::addColumn<QString>("hint");

    // Position and stored value differ from list to list: entry 1 of capture stores 11, entry 4 of
    // render 15, entry 4 of noise suppression 5. No pairs means that nothing is sent, an empty
    // hint that neither restart label shows.
    QTest::newRow("capture DirectShow waits for a restart")
        << "comboBox_VideoManual_capture" << 1 << ZkCacheKey::cpature() << ZkCacheKey::cpatureData() << 11
        << Pairs() << "label_rebot";
    QTest::newRow("render OpenGL waits for a restart")
        << "comboBox_VideoManual_render" << 4 << ZkCacheKey::render() << ZkCacheKey::renderData() << 15 << Pairs()
        << "label_rebot_2";
    // Entry 0 is already current, so only activated() makes the pick, and it still stores 0 with 2
    // and sends {0, 2}.
    QTest::newRow("system audio processing off, the entry shown")
        << "comboBox_AudioManual_useOsHandle" << 0 << ZkCacheKey::useOsHandle() << ZkCacheKey::useOsHandleData()
        << 2 << Pairs{{0, 2}} << "";
    QTest::newRow("echo cancellation enhanced")
        << "comboBox_AudioManual_cleanReplyVoice" << 1 << ZkCacheKey::cleanReplyVoice()
        << ZkCacheKey::cleanReplyVoiceData() << 6 << Pairs{{1, 6}} << "";
    QTest::newRow("noise suppression high")
        << "comboBox_AudioManual_backgroundNoise" << 4 << ZkCacheKey::backNoise() << ZkCacheKey::backNoiseData()
        << 5 << Pairs{{2, 5}} << "";
    QTest::newRow("software decoding")
        << "comboBox_VideoManual_decodeSpeed" << 1 << ZkCacheKey::decodeSpeed() << ZkCacheKey::decodeSpeedData()
        << 7 << Pairs{{5, 7}} << "";
}

void TestMediaManualSettingPage::pickStoresAndSends()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, indexKey);
    QFETCH(QString, valueKey);
    QFETCH(int, value);
    QFETCH(Pairs, sent);
    QFETCH(QString, hint);

    // isVisible() is false on a panel that is not shown, so the list's panel has to be in front
    // before the hints are checked.
    m_page->setCurrentStackWidget(list.contains(QLatin1String("Video")) ? ZkMediaManualVideo : ZkMediaManualAudio);
    auto* combo = m_page->findChild<QComboBox*>(list);
    QVERIFY(combo);
    m_sdk.clearRequests();
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for picks by the user; the test
    // emits it to stand in for one.
    emit combo->activated(index);
    QCOMPARE(stored(indexKey), index);
    QCOMPARE(stored(valueKey), value);
    QCOMPARE(manualMediaSent(m_sdk), sent.isEmpty() ? QList<Pairs>() : QList<Pairs>{sent});
    for (const char* label : {"label_rebot", "label_rebot_2"})
        QCOMPARE(m_page->findChild<QLabel*>(QLatin1String(label))->isVisible(), hint == QLatin1String(label));

    // The entry already shown, picked again, is stored and sent again.
    emit combo->activated(index);
    // Counted from the clearing above: two requests for a live option, none for one that waits for
    // a restart.
    QCOMPARE(manualMediaSent(m_sdk).size(), sent.isEmpty() ? 0 : 2);
}

void TestMediaManualSettingPage::aPickShowsAgainInANewPage()
{
    // A new page sends the five live options with their defaults.
    QCOMPARE(manualMediaSent(m_sdk), (QList<Pairs>{{{0, 2}, {1, 0}, {2, 0}, {4, 0}, {5, 0}}}));
    Ui::MediaManualSettingPage* ui = m_page->form();
    ui->comboBox_AudioManual_backgroundNoise->setCurrentIndex(3);
    emit ui->comboBox_AudioManual_backgroundNoise->activated(3);
    ui->comboBox_VideoManual_render->setCurrentIndex(2);
    emit ui->comboBox_VideoManual_render->activated(2);

    _newPage();
    ui = m_page->form();
    QCOMPARE(ui->comboBox_AudioManual_backgroundNoise->currentIndex(), 3);
    QCOMPARE(ui->comboBox_VideoManual_render->currentIndex(), 2);
    QCOMPARE(ui->comboBox_AudioManual_useOsHandle->currentIndex(), 0);
    // The third record now carries 4, the value of entry 3. Render was picked as well but is not
    // among the live options, so no record tells of it.
    QCOMPARE(manualMediaSent(m_sdk), (QList<Pairs>{{{0, 2}, {1, 0}, {2, 4}, {4, 0}, {5, 0}}}));
    // Building the page stores nothing.
    QCOMPARE(stored(ZkCacheKey::useOsHandle()), -1);
}

void TestMediaManualSettingPage::confirmedRestoreResetsMovedListsAndRestartsOnce()
{
    Ui::MediaManualSettingPage* ui = m_page->form();
    m_page->setCurrentStackWidget(ZkMediaManualVideo);
    ui->comboBox_VideoManual_render->setCurrentIndex(4);
    emit ui->comboBox_VideoManual_render->activated(4);
    ui->comboBox_VideoManual_encodeSpeed->setCurrentIndex(1);
    emit ui->comboBox_VideoManual_encodeSpeed->activated(1);
    // A list already at its default emits nothing: its stored pair stays.
    ZkCache::instance()->set(2, ZkCacheKey::cpature());
    // Written past the page: the capture list still shows entry 0, so the restore finds nothing to
    // move there.
    ZkCache::instance()->set(12, ZkCacheKey::cpatureData());
    ZkCache::instance()->set(1, ZkCacheKey::backNoise());
    m_sdk.clearRequests();

    QPointer<ZkDialog> dialog = _openRestore();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->form()->titleBar->isHidden());
    ZkDialogButton* ok = dialogButton(dialog, 1);
    QVERIFY(ok);
    ok->click();
    // Answering hides the dialog without deleting it, so the test frees it.
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    delete dialog.data();

    for (QComboBox* list : {ui->comboBox_VideoManual_encodeSpeed, ui->comboBox_VideoManual_decodeSpeed,
                            ui->comboBox_VideoManual_capture, ui->comboBox_VideoManual_render})
        QCOMPARE(list->currentIndex(), 0);
    for (const QString& key : {ZkCacheKey::encodeSpeed(), ZkCacheKey::encodeSpeedData(), ZkCacheKey::render(),
                               ZkCacheKey::renderData()})
        QCOMPARE(stored(key), 0);
    QCOMPARE(stored(ZkCacheKey::cpature()), 2);
    QCOMPARE(stored(ZkCacheKey::cpatureData()), 12);
    QCOMPARE(stored(ZkCacheKey::backNoise()), 1);
    // Of the two lists moved back, encoding speed is live and is sent; render is not, and has its
    // restart hint showing. Capture did not move, so its hint stays off.
    QCOMPARE(manualMediaSent(m_sdk), (QList<Pairs>{{{4, 0}}}));
    QVERIFY(!ui->label_rebot->isVisible());
    QVERIFY(ui->label_rebot_2->isVisible());

    // A second confirmation before the restart writes nothing, the lists being at
    // their defaults, and asks for its own restart.
    m_sdk.clearRequests();
    dialog = _openRestore();
    dialogButton(dialog, 1)->click();
    delete dialog.data();
    QVERIFY(manualMediaSent(m_sdk).isEmpty());
    // Neither restart has happened yet: both are delayed until the event loop runs, and then each
    // confirmation counts one, 2 in all.
    QCOMPARE(m_navigator.restarts, 0);
    QTRY_COMPARE(m_navigator.restarts, 2);
}

void TestMediaManualSettingPage::cancelledRestoreChangesNothing()
{
    Ui::MediaManualSettingPage* ui = m_page->form();
    ui->comboBox_AudioManual_cleanReplyVoice->setCurrentIndex(2);
    emit ui->comboBox_AudioManual_cleanReplyVoice->activated(2);
    m_sdk.clearRequests();

    QPointer<ZkDialog> first = _openRestore();
    // A second press opens a new confirmation; the first stays open.
    QPointer<ZkDialog> second = _openRestore();
    // Runs pending deletions now, so a first dialog that the second press had marked for deletion
    // would be found gone here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QVERIFY(second);
    dialogButton(second, 0)->click();
    dialogButton(first, 0)->click();
    QVERIFY(!second->isVisible());
    QVERIFY(!first->isVisible());
    delete first.data();
    delete second.data();
    QCOMPARE(ui->comboBox_AudioManual_cleanReplyVoice->currentIndex(), 2);
    QCOMPARE(stored(ZkCacheKey::cleanReplyVoiceData()), 2);
    QVERIFY(manualMediaSent(m_sdk).isEmpty());
    // A confirmed restore restarts with a delay, so the count means something only after some
    // waiting.
    QTest::qWait(700);
    QCOMPARE(m_navigator.restarts, 0);

    // The page going away leaves an open confirmation to itself; its answer
    // then reaches nothing.
    QPointer<ZkDialog> open = _openRestore();
    delete m_page.data();
    QVERIFY(open);
    dialogButton(open, 1)->click();
    QTest::qWait(700);
    QCOMPARE(m_navigator.restarts, 0);
    delete open.data();
}

void TestMediaManualSettingPage::pressesOnTheLinks()
{
    Ui::MediaManualSettingPage* ui = m_page->form();
    QList<ZkMediaManualType> back;
    connect(m_page.data(), &MediaManualSettingPage::mediaManualBack, this,
            [&back](ZkMediaManualType type) { back.append(type); });
    m_page->setCurrentStackWidget(ZkMediaManualVideo);
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_Video);
    QVERIFY(ui->label_AudioManual_notice->text().contains(QStringLiteral("视频问题")));
    press(ui->bt_AudioManual_back, Qt::RightButton);
    QCOMPARE(back.count(), 0);
    press(ui->bt_AudioManual_back);
    QCOMPARE(back.count(), 1);
    // The signal carries the type of the panel in front.
    QCOMPARE(back.first(), ZkMediaManualVideo);

    // Another value keeps the panel and its wording.
    m_page->setCurrentStackWidget(ZkMediaManualType(5));
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->page_Video);
    press(ui->label_rebot, Qt::RightButton);
    QCOMPARE(m_navigator.restarts, 0);
    press(ui->label_rebot_2);
    // Unlike the restore, a press on a hint restarts at once: the count is up without any wait.
    QCOMPARE(m_navigator.restarts, 1);
}

void TestMediaManualSettingPage::techniqueNamesStayOnLanguageChange()
{
    Ui::MediaManualSettingPage* ui = m_page->form();
    ui->comboBox_VideoManual_capture->setCurrentIndex(1);
    emit ui->comboBox_VideoManual_capture->activated(1);
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_page, &languageChange);
    QCOMPARE(ui->comboBox_VideoManual_render->itemText(4), QStringLiteral("OpenGL"));
    QCOMPARE(ui->comboBox_VideoManual_render->itemText(0), QStringLiteral("自动"));
    // Entries added a second time on the language change would show up here as more than five.
    QCOMPARE(ui->comboBox_AudioManual_backgroundNoise->count(), 5);
    // The restart hint a pick showed stays.
    QVERIFY(ui->label_rebot->isVisible());
    // The notice returns to the form's own wording; only a panel switch sets it.
    m_page->setCurrentStackWidget(ZkMediaManualVideo);
    QCoreApplication::sendEvent(m_page, &languageChange);
    QVERIFY(ui->label_AudioManual_notice->text().contains(QStringLiteral("音频问题")));
}

QTEST_MAIN(TestMediaManualSettingPage)
#include "tst_mediamanualsettingpage.moc"
