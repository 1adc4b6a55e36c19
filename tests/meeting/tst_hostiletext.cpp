#include "app/ZkPeerText.h"
#include "chat/IMBubbleView.h"
#include "chat/IMManager.h"
#include "meeting/InoutReminderView.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingChatController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/SubtitleBar.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ContentToolWidget.h"
#include "share/ShareItemFocusWidget.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkLabelTicker.h"
#include "video/AudioNameView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// Text another person chose, fed to each meeting surface that shows it: every
// hostile text of the table shows verbatim (plain text, the name isolated
// where it joins other words), no
// picture is read from a device or a local file, and the GUI thread is free
// again at once.
class TestHostileText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void chatBubble_data();
    void chatBubble();
    void meetingSurfaces_data();
    void meetingSurfaces();

private:
    void _table();
    QString _text(QString text) const;

    FakeKorvSdk m_sdk;
    QTemporaryDir m_dir;
    QString m_picture;
    QPointer<MeetingWindow> m_window;
};

namespace {
// A rich label would read the device or the file while it lays out; a
// plain one is done at once. Generous for a loaded machine, far below the
// seconds /dev/zero takes and the hang of /dev/ptmx.
constexpr qint64 kAnswerMs = 1000;

ZkCallStateInfo callState(int state)
{
    ZkCallStateInfo info;
    info.callState = state;
    info.remoteNumber = ZkString("90045");
    info.numberType = ZkString("CONFERENCE");
    info.displayName = ZkString("Hostile texts");
    if (state == 0)
        info.text9 = ZkString("meeting-45");
    return info;
}

// shown is input as a widget shows it, every character kept: whole, or cut
// with an ellipsis; inside FSI ... PDI when isolated.
bool shownVerbatim(const QString& shown, const QString& input, bool isolated, QString* why)
{
    QString inner = shown;
    const QString expected = ZkPeerText::shownPart(input);
    if (isolated) {
        if (expected.isEmpty())
            return shown.isEmpty();
        if (!shown.startsWith(ZkPeerText::kFirstStrongIsolate) || !shown.endsWith(ZkPeerText::kPopDirectionalIsolate)) {
            *why = QStringLiteral("not isolated");
            return false;
        }
        inner = shown.mid(1, shown.size() - 2);
    }
    if (inner == expected)
        return true;
    const QChar ellipsis(0x2026);
    if (inner.endsWith(ellipsis) && expected.startsWith(inner.chopped(1)))
        return true;
    *why = QStringLiteral("shown %1 chars: %2").arg(inner.size()).arg(inner.left(80));
    return false;
}

// Opens and reads of one file, seen through inotify.
class FileWatch
{
public:
    explicit FileWatch(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~FileWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool touched() const
    {
        char buffer[4096];
        return m_fd >= 0 && read(m_fd, buffer, sizeof buffer) > 0;
    }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// How long the GUI thread took from the text's arrival to a timer started
// with it: the label's layout and paint run in between.
qint64 answerMs(const std::function<void()>& show, QWidget* paint)
{
    QElapsedTimer clock;
    clock.start();
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    show();
    paint->grab();
    QCoreApplication::processEvents();
    return fired ? clock.elapsed() : -1;
}
} // namespace

void TestHostileText::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QVERIFY(m_dir.isValid());
    m_picture = m_dir.filePath(QStringLiteral("picture.png"));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_picture));
}

void TestHostileText::cleanup()
{
    delete m_window;
    // Deleted without closing: the chat ends as the window's close would end it.
    IMManager::instance()->exitMeeting();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString TestHostileText::_text(QString text) const
{
    return text.replace(QStringLiteral("{picture}"), m_picture);
}

void TestHostileText::_table()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("markup") << "<b>bold</b> &amp; <i>it</i>";
    QTest::newRow("picture of /dev/zero") << "<img src=/dev/zero>";
    QTest::newRow("picture of /dev/ptmx") << "<img src=/dev/ptmx>";
    QTest::newRow("picture of a local file") << "<img src={picture}>";
    QTest::newRow("heading") << "<h1>Big</h1>";
    QTest::newRow("64 KiB") << QString(64 * 1024, QLatin1Char('W'));
    QTest::newRow("control characters")
        << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01\x07\x1B\x7F\tc\u0085d"));
    QTest::newRow("right-to-left override") << QString::fromUtf8("Bob\u202Egnp.exe");
    QTest::newRow("unbalanced isolate") << QString::fromUtf8("\u2067Eve\u202D");
    QTest::newRow("empty") << "";
}

void TestHostileText::chatBubble_data()
{
    _table();
}

void TestHostileText::chatBubble()
{
    QFETCH(QString, text);
    text = _text(text);
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(QStringLiteral("90045"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                       ZkCallMode(0));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(2));
    emit KorvSdkAdaptor::getInstance()->sigConfStateChanged(callState(0));
    m_window->resize(960, 628);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    // The record as the chat page hands it over, with the chat window closed.
    const QJsonObject record{{QStringLiteral("sequence"), 1},     {QStringLiteral("msgId"), QStringLiteral("h1")},
                             {QStringLiteral("msgType"), 0},      {QStringLiteral("from"), text},
                             {QStringLiteral("fromName"), text},  {QStringLiteral("content"), text},
                             {QStringLiteral("chatType"), 0},     {QStringLiteral("withdraw"), 0}};
    const FileWatch watch(m_picture);
    QVERIFY(watch.valid());
    const qint64 took = answerMs(
        [&record] {
            IMManager::instance()->onMessageFromH5(
                QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
        },
        m_window);
    QVERIFY2(took >= 0 && took < kAnswerMs, qPrintable(QStringLiteral("%1 ms").arg(took)));
    QVERIFY(!watch.touched());

    IMBubbleView* bubble = m_window->concerns().chat().imBubble();
    QVERIFY(bubble);
    QVERIFY(bubble->isVisible());
    auto* name = bubble->findChild<QLabel*>(QStringLiteral("lb_name"));
    auto* addressee = bubble->findChild<QLabel*>(QStringLiteral("lb_desc"));
    auto* content = bubble->findChild<QLabel*>(QStringLiteral("lb_content"));
    QVERIFY(name && addressee && content);
    for (QLabel* label : {name, addressee, content})
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QString why;
    QVERIFY2(shownVerbatim(name->text(), text, false, &why), qPrintable(why));
    // The message's first line, as the page sent it.
    const QString firstLine = MeetingChatController::chatPreviewText(ZkChatMessage::fromRecord(QString::fromUtf8(
                                                                 QJsonDocument(record).toJson())),
                                                             bubble->getFaceList());
    QVERIFY(!firstLine.contains(QLatin1String("<br>")));
    QVERIFY2(shownVerbatim(content->text(), firstLine, false, &why), qPrintable(why));
    QCOMPARE(addressee->text(), MeetingWindow::tr("对所有人说："));
}

void TestHostileText::meetingSurfaces_data()
{
    _table();
}

void TestHostileText::meetingSurfaces()
{
    QFETCH(QString, text);
    text = _text(text);
    QWidget area;
    area.resize(960, 628);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const FileWatch watch(m_picture);
    QVERIFY(watch.valid());
    QString why;

    // The name strip of a tile.
    AudioNameView tile(&area);
    tile.show();
    QVERIFY(answerMs([&] { tile.setName(text); }, &tile) < kAnswerMs);
    QVERIFY2(shownVerbatim(tile.shownName(), text, false, &why), qPrintable(why));

    // A join reminder: rich for its colours, the name escaped and isolated.
    InoutReminderView reminder(&area);
    reminder.show();
    QVERIFY(answerMs([&] { reminder.loadInoutData(text, QStringLiteral("in")); }, &reminder) < kAnswerMs);
    const QString line = reminder.findChild<QLabel*>(QStringLiteral("lb_1"))->text();
    const QString before = QStringLiteral("<font style = 'color:#92BFFF;'>");
    const QString after = QStringLiteral("</font>") + InoutReminderView::tr(" 加入了会议").toHtmlEscaped();
    QVERIFY2(line.startsWith(before) && line.endsWith(after), qPrintable(line.left(80)));
    // The name escaped: markup in it stays text.
    QString joined = line.mid(before.size(), line.size() - before.size() - after.size());
    QVERIFY2(!joined.contains(QLatin1Char('<')) && !joined.contains(QLatin1Char('>')), qPrintable(joined.left(80)));
    joined.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QVERIFY2(shownVerbatim(joined, text, true, &why), qPrintable(why));

    // A caption from the host.
    SubtitleBar subtitle(&area);
    QVERIFY(answerMs([&] {
                subtitle.startSubtitle(0, false, 1, 960, 628, Qt::white, Qt::black, text, QPoint());
            },
                     &subtitle) < kAnswerMs);
    QLabel* captionLabel = nullptr;
    for (QLabel* label : subtitle.findChildren<QLabel*>()) {
        if (!qobject_cast<ZkLabelTicker*>(label))
            captionLabel = label;
    }
    QVERIFY(captionLabel);
    QCOMPARE(captionLabel->textFormat(), Qt::PlainText);
    QCOMPARE(captionLabel->text(), text);

    // The meeting's subject on the waiting page.
    MeetingStateWidget state(&area);
    state.show();
    auto* topic = state.findChild<QLabel*>(QStringLiteral("lb_meeting_topic"));
    QVERIFY(topic);
    QVERIFY(answerMs([&] { state.setWaitInfoMap({{QStringLiteral("Title"), text}}, false); }, &state) < kAnswerMs);
    QCOMPARE(topic->textFormat(), Qt::PlainText);
    if (!text.isEmpty())
        QCOMPARE(topic->text(), text);

    // Whose share the user watches, and whose content waits.
    ContentToolWidget tool(&area);
    tool.show();
    QVERIFY(answerMs([&] { tool.setContentOwerName(text); }, &tool) < kAnswerMs);
    // The name as given, whole or cut from its end, inside its isolate.
    const QString& owner = text;
    const QString caption = tool.caption();
    const int open = caption.indexOf(ZkPeerText::kFirstStrongIsolate);
    const int close = caption.lastIndexOf(ZkPeerText::kPopDirectionalIsolate);
    if (owner.isEmpty()) {
        QCOMPARE(open, -1);
    } else {
        QVERIFY2(open >= 0 && close > open + 1, qPrintable(caption.left(80)));
        QVERIFY2(owner.startsWith(caption.mid(open + 1, close - open - 1)), qPrintable(caption.left(80)));
    }
    ShareItemFocusWidget focus(nullptr, false, false);
    focus.resize(960, 628);
    focus.show();
    QVERIFY(answerMs([&] { focus.setContentOnHoldTips(text, QStringLiteral(" shares")); }, &focus) < kAnswerMs);
    auto* hold = focus.findChild<QLabel*>(QStringLiteral("contentOnHoldLabel"));
    QVERIFY(hold);
    QCOMPARE(hold->textFormat(), Qt::PlainText);
    QVERIFY2(hold->text().endsWith(QLatin1String(" shares")), qPrintable(hold->text().left(80)));
    QVERIFY2(shownVerbatim(hold->text().chopped(7), text, true, &why), qPrintable(why));

    QVERIFY(!watch.touched());
}

ZK_TEST_MAIN(TestHostileText)
#include "tst_hostiletext.moc"
