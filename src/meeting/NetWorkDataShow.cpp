/*
 * Polls the SDK's call statistics while the window is visible and lays each snapshot out as a
 * six-column table. showEvent starts the timer, hiding or closing stops it, and each tick passes a
 * copy of the statistics to _showStatistics. That method rebuilds the table from the top: probe
 * figures, shared content if there is some, encryption, then participants. _addTitle and _addRow
 * append at m_rows, which therefore has to be reset before each rebuild, and the order of the
 * calls is the order on screen.
 */
#include "meeting/NetWorkDataShow.h"

#include "sdk/KorvSdkAdaptor.h"
#include "ui_NetWorkDataShow.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace {

// The spans of a full row must add up to this number, as {3, 3} and {2, 1, 1, 1, 1} do.
constexpr int kColumns = 6;
// Fills the resolution and frame rate cells of audio rows, which have no such values.
const QString kNone = QStringLiteral("----");

QString number(int value)
{
    return QString::number(value);
}

// Adds up the bit rates of all channels in the four lists. Lists with rates {64}, {1500, 300}, {}
// and {} give 1864; an empty list adds nothing.
int usedBandwidth(const QVector<ZkCallStatistics::Channel>& a, const QVector<ZkCallStatistics::Channel>& b,
                  const QVector<ZkCallStatistics::Channel>& c, const QVector<ZkCallStatistics::Channel>& d)
{
    int sum = 0;
    for (const auto* channels : {&a, &b, &c, &d}) {
        for (const ZkCallStatistics::Channel& channel : *channels)
            sum += channel.bitRate;
    }
    return sum;
}

// The channel with the highest bit rate: the first of equals, or the last.
const ZkCallStatistics::Channel& loudest(const QVector<ZkCallStatistics::Channel>& channels, bool lastOfEquals)
{
    // The list must not be empty, since at(best) is read even when the loop does not run. For
    // rates 40, 64, 64 the result is index 1, or index 2 with lastOfEquals. The reference points
    // into the list and is valid as long as the list is.
    int best = 0;
    for (int i = 1; i < channels.size(); ++i) {
        const int rate = channels.at(i).bitRate;
        if (rate > channels.at(best).bitRate || (lastOfEquals && rate == channels.at(best).bitRate))
            best = i;
    }
    return channels.at(best);
}

// Received people video names its participant in Base64; the name ends at
// the first zero byte of what decodes.
QString decodedName(const QString& name)
{
    QByteArray bytes = QByteArray::fromBase64(name.toUtf8());
    // "Um9vbQA=" decodes to the four letters of "Room" and a zero byte; zero is 4, and the cut
    // leaves "Room". Without a zero byte the whole text is kept.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

} // namespace

NetWorkDataShow::NetWorkDataShow(QWidget* parent) : BaseFramelessWidget(parent), m_ui(new Ui::NetWorkDataShow)
{
    m_ui->setupUi(this);
    QFile sheet(QStringLiteral(":/stylesheet/style_NetWorkDataShow.qss"));
    // If the sheet can't be opened, the window simply keeps its inherited style.
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(tr(sheet.readAll().constData()));
    setTitleBar(m_ui->titlebar, true);
    setBackgroundColor(QColor(19, 21, 22));
    connect(m_ui->bt_close, &QPushButton::clicked, this, [this] {
        close();
        emit closeNetWorkDataShow();
    });
    connect(m_ui->bt_max, &QPushButton::clicked, this, &NetWorkDataShow::_onMaxClicked);
    connect(m_ui->bt_min, &QPushButton::clicked, this, &NetWorkDataShow::showMinimized);

    // The table's own headers are hidden because titles and column headings are built as ordinary
    // rows, which lets them repeat in each section.
    m_table = new QTableWidget(0, kColumns, this);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->setFocusPolicy(Qt::NoFocus);
    // A scroll bar that is always there keeps the stretched columns at the same width when the
    // number of rows changes between refreshes.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ui->verticalLayout->insertWidget(0, m_table);

    // screenAt returns null when the position lies on no screen; the primary screen then stands
    // in. With no screen at all the window is left where it is.
    QScreen* screen = QGuiApplication::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

NetWorkDataShow::~NetWorkDataShow()
{
    if (m_timer)
        m_timer->stop();
    // The form object is no QObject child and must be deleted by hand; the timer and the table go
    // with their parent.
    delete m_ui;
}

// Creates the timer on first use and connects it just once, so the event handlers can call this
// without checking m_timer.
QTimer* NetWorkDataShow::_timer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &NetWorkDataShow::onTimeout);
    }
    return m_timer;
}

void NetWorkDataShow::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    // The first tick comes one full interval after showing, since start() doesn't fire at once.
    // Starting a timer that already runs restarts its interval.
    _timer()->start(kRefreshMs);
}

void NetWorkDataShow::hideEvent(QHideEvent* event)
{
    BaseFramelessWidget::hideEvent(event);
    _timer()->stop();
}

void NetWorkDataShow::closeEvent(QCloseEvent* event)
{
    // The signal goes out while the window is still in use: the lines below, and the close
    // button's handler after close(), touch it again. A receiver that deletes the window must
    // therefore put that off, as deleteLater does.
    emit closeNetWorkDataShow();
    _timer()->stop();
    event->accept();
}

void NetWorkDataShow::_onMaxClicked()
{
    if (windowState() == Qt::WindowMaximized) {
        showNormal();
        m_ui->bt_max->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
    } else {
        showMaximized();
        m_ui->bt_max->setIcon(QStringLiteral(":/res/meeting/ic_meeting_over.png"));
    }
}

void NetWorkDataShow::onTimeout()
{
    // Works on a copy, so the whole table comes from one snapshot. As a public slot this can also
    // be called directly for a refresh between ticks.
    _showStatistics(ZkCallStatistics::copyOf(KorvSdkAdaptor::getInstance()->getStatistics()));
}

void NetWorkDataShow::_addRow(const QStringList& texts, bool header, const QList<int>& spans)
{
    const int row = m_rows++;
    if (m_table->rowCount() < m_rows)
        m_table->setRowCount(m_rows);
    int column = 0;
    // Texts and columns are counted apart because of the spans: with {2, 1, 1, 1, 1} five texts
    // land in columns 0, 2, 3, 4 and 5. Texts that would start beyond the last column are left
    // out.
    for (int i = 0; i < texts.size() && column < kColumns; ++i) {
        const int span = i < spans.size() ? spans.at(i) : 1;
        // The first cell of a row also draws the left edge; the others rely on the right edge of
        // their neighbour.
        const NetworkCellWidget::borderType border =
            header ? (column == 0 ? NetworkCellWidget::HeaderFirst : NetworkCellWidget::HeaderOther)
                   : (column == 0 ? NetworkCellWidget::RowFirst : NetworkCellWidget::RowOther);
        auto* cell = new NetworkCellWidget(nullptr, border, true);
        cell->setText(texts.at(i));
        // Qt warns about a span that covers a single cell, so 1 is left to the default.
        if (span > 1)
            m_table->setSpan(row, column, 1, span);
        // The table takes ownership of the cell and deletes the widget that was there before,
        // which is why the cell is created without a parent.
        m_table->setCellWidget(row, column, cell);
        column += span;
    }
}

void NetWorkDataShow::_addTitle(const QString& title)
{
    const int row = m_rows++;
    if (m_table->rowCount() < m_rows)
        m_table->setRowCount(m_rows);
    auto* cell = new NetworkCellWidget(nullptr, NetworkCellWidget::NoBorder, false);
    cell->setText(title);
    // A title is one borderless cell across all the columns, aligned as the label is by default.
    m_table->setSpan(row, 0, 1, kColumns);
    m_table->setCellWidget(row, 0, cell);
}

void NetWorkDataShow::_showStatistics(const ZkCallStatistics& statistics)
{
    // Has to be read before the rows are removed, because a shorter table pulls the scroll bar
    // back.
    m_scrollValue = m_table->verticalScrollBar()->value();
    // Sections move up or down as channels come and go, so spans left from the last round would
    // merge cells in the wrong rows.
    m_table->clearSpans();
    m_rows = 0;
    if (!statistics.valid) {
        // No SDK record: nothing to show rather than made-up zeros.
        m_table->setRowCount(0);
        return;
    }
    // Drops the old rows below the first, so channels that have ended leave nothing behind. The
    // title replaces the first row's cell, and the table grows again row by row.
    m_table->setRowCount(1);
    _addTitle(tr("网络探测"));
    _addRow({tr("通道名称"), tr("网络带宽(kbps)"), tr("使用带宽(kbps)"), tr("丢包率(%)"), tr("往返延时(ms)"),
             tr("抖动(ms)")},
            true);
    const ZkCallStatistics::Session& people = statistics.people;
    const ZkCallStatistics::Session& content = statistics.content;
    // Used bandwidth covers people and content together, audio and video, but is kept apart by
    // direction.
    const int usedSend = usedBandwidth(people.audioSend, people.videoSend, content.audioSend, content.videoSend);
    const int usedReceive =
        usedBandwidth(people.audioReceive, people.videoReceive, content.audioReceive, content.videoReceive);
    // There is one round-trip delay for the call, so the send and receive rows show the same
    // figure.
    _addRow({tr("发送 "), number(statistics.sendBandwidth), number(usedSend), number(statistics.sendLoss),
             number(statistics.roundTripDelay), number(statistics.sendJitter)},
            false);
    _addRow({tr("接收 "), number(statistics.receiveBandwidth), number(usedReceive), number(statistics.receiveLoss),
             number(statistics.roundTripDelay), number(statistics.receiveJitter)},
            false);
    if (!content.isEmpty())
        _addContentRows(statistics);
    _addTitle(tr("媒体加密"));
    _addRow({tr("加密算法"), statistics.encryption}, true, {3, 3});
    _addPeopleRows(statistics);
    // The scroll bar limits the value to its range, so a position beyond the end of a shorter
    // table is brought back.
    m_table->verticalScrollBar()->setValue(m_scrollValue);
}

void NetWorkDataShow::_addContentRows(const ZkCallStatistics& statistics)
{
    const ZkCallStatistics::Session& content = statistics.content;
    // Content rows have no participant name; the channel name takes two columns instead, and 2 + 1
    // + 1 + 1 + 1 fills the six.
    const QList<int> spans{2, 1, 1, 1, 1};
    _addTitle(tr("内容分享"));
    _addRow({tr("通道名称"), tr("Codec"), tr("分辨率 "), tr("帧率(fps)"), tr("码率(kbps)")}, true, spans);
    // Received audio is cut down to the channel with the highest bit rate, the last one if several
    // are equal, while the other kinds get a row per channel. The check is needed because loudest
    // can't take an empty list.
    if (!content.audioReceive.isEmpty()) {
        const ZkCallStatistics::Channel& channel = loudest(content.audioReceive, true);
        _addRow({tr("音频接收 "), channel.codec, kNone, kNone, number(channel.bitRate)}, false, spans);
    }
    for (const ZkCallStatistics::Channel& channel : content.audioSend)
        _addRow({tr("音频发送 "), channel.codec, kNone, kNone, number(channel.bitRate)}, false, spans);
    for (const ZkCallStatistics::Channel& channel : content.videoReceive)
        _addRow({tr("视频接收 "), channel.codec, channel.resolution, number(channel.frameRate), number(channel.bitRate)},
                false, spans);
    for (const ZkCallStatistics::Channel& channel : content.videoSend)
        _addRow({tr("视频发送 "), channel.codec, channel.resolution, number(channel.frameRate), number(channel.bitRate)},
                false, spans);
}

void NetWorkDataShow::_addPeopleRows(const ZkCallStatistics& statistics)
{
    const ZkCallStatistics::Session& people = statistics.people;
    _addTitle(tr("与会者"));
    _addRow({tr("名称"), tr("通道名称"), tr("编解码器"), tr("分辨率 "), tr("帧率(fps)"), tr("码率(kbps)")}, true);
    // As with content, one received audio channel is shown, but here the first of equals wins. Its
    // name cell stays blank.
    if (!people.audioReceive.isEmpty()) {
        const ZkCallStatistics::Channel& channel = loudest(people.audioReceive, false);
        _addRow({QString(), tr("音频接收 "), channel.codec, kNone, kNone, number(channel.bitRate)}, false);
    }
    for (const ZkCallStatistics::Channel& channel : people.audioSend)
        _addRow({channel.name, tr("音频发送 "), channel.codec, kNone, kNone, number(channel.bitRate)}, false);
    // Of the names shown here, just those of received video are decoded; the sending rows show
    // channel.name as it is.
    for (const ZkCallStatistics::Channel& channel : people.videoReceive)
        _addRow({decodedName(channel.name), tr("视频接收 "), channel.codec, channel.resolution,
                 number(channel.frameRate), number(channel.bitRate)},
                false);
    for (const ZkCallStatistics::Channel& channel : people.videoSend)
        _addRow({channel.name, tr("视频发送 "), channel.codec, channel.resolution, number(channel.frameRate),
                 number(channel.bitRate)},
                false);
}
