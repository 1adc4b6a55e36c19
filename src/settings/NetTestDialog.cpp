/*
 * Runs the display side of a network test in three stacked pages: 0 for progress, 1 for the
 * verdicts, 2 for an error. startNetTest shows page 0 and starts two timers, one for the
 * percentage and one for the spinner; both run on time alone and know nothing of the real
 * measurement. The caller ends the test with setNetTestResult or setNetTestError, which stop the
 * timers before switching the page. The buttons end the dialog through done(), whose code tells
 * the caller whether to test again or show details.
 */
#include "settings/NetTestDialog.h"

#include "settings/ZkSettingsResources.h"
#include "ui_NetTestDialog.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

namespace {
const char kNetTestStyleSheet[] = ":/stylesheet/style_nettest.qss";
const char kSpinner[] = ":/res/RouteLInes/networktest_testing@2x@3x.png";
constexpr int kProgressMs = 1000;
constexpr int kSpinMs = 15;
constexpr int kSpinStep = 5;

// Levels run from 0, the best, to 3; any other number, negative ones included, falls to the
// weakest verdict. verdictIcon draws the same border, so change both together or text and picture
// will disagree.
QString verdictText(int level)
{
    switch (level) {
    case 0:
        return NetTestDialog::tr("非常好");
    case 1:
        return NetTestDialog::tr("较好");
    case 2:
        return NetTestDialog::tr("一般");
    case 3:
        return NetTestDialog::tr("较弱");
    default:
        return NetTestDialog::tr("很弱");
    }
}

// Builds a resource path: "recv" with level 1 gives ":/res/net_test/net_test_recv_good.png". The
// words are parts of file names and must match them letter for letter, "veak" included.
QString verdictIcon(const char* direction, int level)
{
    static const char* const words[] = {"nice", "good", "commonly", "poor"};
    const char* word = level >= 0 && level <= 3 ? words[level] : "veak";
    return QStringLiteral(":/res/net_test/net_test_%1_%2.png")
        .arg(QLatin1String(direction), QLatin1String(word));
}
} // namespace

NetTestDialog::NetTestDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), ui(new Ui::NetTestDialog)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    spinTimer = new QTimer(this);
    connect(spinTimer, &QTimer::timeout, this, [this] { update(); });
    // With its parent the panel is drawn over the parent window.
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(tr("网络测试"));
    setStyleSheet(readStyleSheet(QString::fromLatin1(kNetTestStyleSheet)));
    setAttribute(Qt::WA_TranslucentBackground);
    centerOnResize = true;
    ui->lb_net_test->setScaledContents(true);
    spinnerPixmap.load(QString::fromLatin1(kSpinner));
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &NetTestDialog::onTimeout);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->generalNetTestButton0, &QPushButton::clicked, this, &NetTestDialog::onCloseReturn2);
    connect(ui->generalNetTestButton1, &QPushButton::clicked, this, &NetTestDialog::onCloseReturn1);
    connect(ui->btn_ReTest, &QPushButton::clicked, this, &NetTestDialog::onCloseReturn1);
}

NetTestDialog::~NetTestDialog()
{
    delete ui;
}

// Can be called again on the same panel: the tick count goes back to 0, and start() on a running
// timer restarts it. The label shows "0" until the first tick a second later makes it "3%".
void NetTestDialog::startNetTest(const QString& route)
{
    ui->lb_line->setText(QStringLiteral(": ") + route);
    ui->stackedWidget->setCurrentIndex(0);
    progressTicks = 0;
    ui->labelProgress->setText(QStringLiteral("0"));
    progressTimer->start(kProgressMs);
    spinTimer->start(kSpinMs);
}

// A curve that slows down and never reaches 100, as the end of the test isn't known. The pieces
// meet at their borders: tick 20 gives 70, tick 30 gives 80, tick 50 gives 90 and tick 90 gives
// 99, where it stays. Fractions are cut off, so tick 1 (3.5) shows 3.
int NetTestDialog::progressAt(int ticks)
{
    double percent = 99;
    if (ticks <= 20)
        percent = 3.5 * ticks;
    else if (ticks <= 30)
        percent = ticks + 50;
    else if (ticks <= 50)
        percent = 80 + 0.5 * (ticks - 30);
    else if (ticks <= 90)
        percent = 90 + 0.225 * (ticks - 50);
    return int(percent);
}

void NetTestDialog::onTimeout()
{
    ++progressTicks;
    ui->labelProgress->setText(QString::number(progressAt(progressTicks)) + QLatin1Char('%'));
}

void NetTestDialog::update()
{
    // One angle for every panel, kept from one test to the next.
    static int rat = 0;
    // Goes 5, 10 and so on up to 360, then to 0: 73 ticks of 15 ms, about 1.1 seconds a turn.
    rat = rat <= 359 ? rat + kSpinStep : 0;
    if (spinnerPixmap.isNull())
        return;
    // Each frame is turned from the untouched source picture, so smoothing losses don't add up. A
    // new QPixmap has undefined content, hence the transparent fill.
    QPixmap turned(spinnerPixmap.size());
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QPointF middle(spinnerPixmap.width() / 2.0, spinnerPixmap.height() / 2.0);
    // Moves the origin to the middle and back, so that the picture turns about its centre and not
    // its top left corner.
    painter.translate(middle);
    painter.rotate(rat);
    painter.translate(-middle);
    painter.drawPixmap(QRect(0, 0, spinnerPixmap.width(), spinnerPixmap.width()), spinnerPixmap);
    // Painting has to be finished before the label takes the pixmap.
    painter.end();
    ui->lb_net_test->setPixmap(turned);
}

void NetTestDialog::_stopTimers()
{
    progressTimer->stop();
    spinTimer->stop();
}

void NetTestDialog::setNetTestResult(int receiveLevel, int sendLevel)
{
    _stopTimers();
    ui->stackedWidget->setCurrentIndex(1);
    updateNettested(receiveLevel, sendLevel);
}

void NetTestDialog::setNetTestError()
{
    _stopTimers();
    ui->stackedWidget->setCurrentIndex(2);
}

void NetTestDialog::updateNettested(int receiveLevel, int sendLevel)
{
    ui->labelImageDown->setPixmap(QPixmap(verdictIcon("recv", receiveLevel)));
    ui->labelDownResult->setText(verdictText(receiveLevel));
    ui->labelImageUp->setPixmap(QPixmap(verdictIcon("send", sendLevel)));
    ui->labelUpResult->setText(verdictText(sendLevel));
}

void NetTestDialog::onCloseReturn1()
{
    done(Retest);
}

void NetTestDialog::onCloseReturn2()
{
    done(Details);
}

void NetTestDialog::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

// Stops both timers so that a closed panel doesn't go on counting and drawing.
void NetTestDialog::closeEvent(QCloseEvent* event)
{
    _stopTimers();
    event->accept();
    FramelessDialog::closeEvent(event);
}

void NetTestDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    FramelessDialog::changeEvent(event);
}
