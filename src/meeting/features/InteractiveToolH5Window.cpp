/*
 * Shows a web page of a meeting tool in a small window and turns the page's special navigation
 * addresses into Qt signals. The page object emits those signals, the window's slots pass them on,
 * and the slot for a submitted answer sheet also records whether it went in before the deadline.
 * That record decides, when the window is shown, whether the finished panel takes the place of the
 * web view. Loading a different address clears the record, and a successful load makes the view
 * visible again.
 */
#include "meeting/features/InteractiveToolH5Window.h"

#include "app/UILog.h"
#include "ui/framework/BaseWidget.h"
#include "ui/framework/ImageButton.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The widgets of the window: a title row above an empty container that the window's constructor
// fills with the web view. The struct only points at them; they belong to the form through Qt's
// parent chain.
struct Ui_InteractiveToolH5Window
{
    QGridLayout* gridLayout = nullptr;
    QWidget* trueWidget = nullptr;
    QLabel* lb_title = nullptr;
    ImageButton* bt_closed = nullptr;
    QWidget* widget_container = nullptr;
    QGridLayout* gridLayout_2 = nullptr;

    void setupUi(QDialog* form)
    {
        form->setObjectName(QStringLiteral("InteractiveToolH5Window"));
        gridLayout = new QGridLayout(form);
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(1, 1, 1, 1);
        trueWidget = new QWidget(form);
        trueWidget->setObjectName(QStringLiteral("trueWidget"));
        // The window itself is translucent, so the white background of this panel is what gives it
        // a visible surface. The attribute has Qt paint that style sheet background.
        trueWidget->setAttribute(Qt::WA_StyledBackground);
        trueWidget->setStyleSheet(QStringLiteral("#trueWidget{background:white;border-radius:3px;}"));
        auto* verticalLayout = new QVBoxLayout(trueWidget);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        auto* horizontalLayout = new QHBoxLayout();
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(-1, 4, 8, -1);
        horizontalLayout->addStretch();
        lb_title = new QLabel(trueWidget);
        lb_title->setObjectName(QStringLiteral("lb_title"));
        lb_title->setStyleSheet(QStringLiteral("color:rgba(57,57,70,0.8);font-size:12px;"));
        // The tool's name comes from whoever made it.
        lb_title->setTextFormat(Qt::PlainText);
        horizontalLayout->addWidget(lb_title);
        auto* horizontalLayout_2 = new QHBoxLayout();
        // With empty stretch on both sides the title stays toward the middle, and the close button
        // is pushed to the right edge.
        horizontalLayout_2->addStretch();
        bt_closed = new ImageButton(trueWidget);
        bt_closed->setObjectName(QStringLiteral("bt_closed"));
        bt_closed->setFixedSize(20, 20);
        bt_closed->setIconSize(QSize(12, 12));
        bt_closed->setIcon(QStringLiteral(":/res/login/login_close.png"));
        bt_closed->setHoverIcon(QStringLiteral(":/res/login/login_close_hover.png"));
        bt_closed->setStyleSheet(QStringLiteral("border:none;"));
        horizontalLayout_2->addWidget(bt_closed);
        horizontalLayout->addLayout(horizontalLayout_2);
        verticalLayout->addLayout(horizontalLayout, 1);
        widget_container = new QWidget(trueWidget);
        widget_container->setObjectName(QStringLiteral("widget_container"));
        gridLayout_2 = new QGridLayout(widget_container);
        gridLayout_2->setSpacing(0);
        gridLayout_2->setContentsMargins(0, 0, 0, 0);
        // A stretch of 25 against 1 gives the container nearly all the height. The title row still
        // keeps at least the 24 pixels that its 20 pixel button and 4 pixel top margin need.
        verticalLayout->addWidget(widget_container, 25);
        gridLayout->addWidget(trueWidget, 0, 0);
        // The title until setTitle is called, and so also what getTitle returns before then.
        lb_title->setText(QCoreApplication::translate("InteractiveToolH5Window", "投票"));
    }
};

// An icon over two lines of text. The equal expanding spacers above and below keep the group in
// the vertical middle whatever height the panel gets.
struct Ui_AnswerFinishedWidget
{
    ImageButton* iconButton = nullptr;
    QLabel* labelFinished = nullptr;
    QLabel* labelResult = nullptr;

    void setupUi(QWidget* form)
    {
        form->setObjectName(QStringLiteral("AnswerFinishedWidget"));
        auto* verticalLayout = new QVBoxLayout(form);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        verticalLayout->addSpacerItem(new QSpacerItem(20, 172, QSizePolicy::Minimum, QSizePolicy::Expanding));
        auto* horizontalLayout = new QHBoxLayout();
        horizontalLayout->addStretch(1);
        iconButton = new ImageButton(form);
        iconButton->setObjectName(QStringLiteral("iconButton"));
        iconButton->setFixedSize(44, 44);
        iconButton->setIconSize(QSize(44, 44));
        iconButton->setIcon(QStringLiteral(":/res/meeting/answer_finished.svg"));
        horizontalLayout->addWidget(iconButton);
        horizontalLayout->addStretch(1);
        verticalLayout->addLayout(horizontalLayout);
        verticalLayout->addSpacing(20);
        auto* horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setSpacing(0);
        labelFinished = new QLabel(form);
        labelFinished->setObjectName(QStringLiteral("labelFinished"));
        labelFinished->setAlignment(Qt::AlignCenter);
        labelFinished->setStyleSheet(QStringLiteral("QLabel{font-size:14px; font-weight:400; color:#393946;}"));
        horizontalLayout_2->addWidget(labelFinished);
        verticalLayout->addLayout(horizontalLayout_2);
        verticalLayout->addSpacing(10);
        auto* horizontalLayout_3 = new QHBoxLayout();
        horizontalLayout_3->setSpacing(0);
        labelResult = new QLabel(form);
        labelResult->setObjectName(QStringLiteral("labelResult"));
        labelResult->setAlignment(Qt::AlignCenter);
        // Qt reads eight hex digits with the alpha first: cc is 204 of 255, so the colour 353541
        // is drawn at 80 percent.
        labelResult->setStyleSheet(QStringLiteral("QLabel{font-size:12px; font-weight:400; color:#cc353541;}"));
        horizontalLayout_3->addWidget(labelResult);
        verticalLayout->addLayout(horizontalLayout_3);
        verticalLayout->addSpacerItem(new QSpacerItem(20, 172, QSizePolicy::Minimum, QSizePolicy::Expanding));
        labelFinished->setText(QCoreApplication::translate("AnswerFinishedWidget", "答案提交成功"));
        labelResult->setText(QCoreApplication::translate("AnswerFinishedWidget", "请等待主持人公布答题结果"));
    }
};

// The page

InteractiveToolH5WebEnginePage::InteractiveToolH5WebEnginePage(QObject* parent)
    : ZkWebEnginePage(parent)
{
}

// The whole address is put in lower case and searched, so the markers below must be written in
// lower case and match anywhere in it. Signals go out before the navigation is answered, so
// directly connected slots have already run when the result is returned.
bool InteractiveToolH5WebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type)
    const QString text = url.toString().toLower();
    // Safe form: the page addresses carry the account's key, which must not reach the log; only their
    // masked form is logged.
    UILogImpl("UI", 2, "%s requestUrl: %s", "acceptNavigationRequest", ZkWebUrlLog::masked(text).constData());
    if (text.contains(QLatin1String("vostel-close://closepublishanswer")))
        emit sigHideQuizWindow();
    if (text.contains(QLatin1String("vostel-close://submitevaluation")))
        emit sigEvaluationDidSubmitted();
    // An address with "submitanswer/time=before" sends 1, and one with "submitanswer" alone sends
    // 0. The "nosubmitanswer" address does not match here, because "submitanswer" has to follow
    // the "://" directly.
    if (text.contains(QLatin1String("vostel-close://submitanswer")))
        emit sigQuizDidSubmitted(text.contains(QLatin1String("vostel-close://submitanswer/time=before")) ? 1 : 0);
    if (text.contains(QLatin1String("vostel-close://nosubmitanswer")))
        emit sigQuizDidSubmitted(2);
    return answerNavigation(url, isMainFrame, true);
}

// The submitted-answer panel

AnswerFinishedWidget::AnswerFinishedWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_AnswerFinishedWidget)
{
    ui->setupUi(this);
}

AnswerFinishedWidget::~AnswerFinishedWidget()
{
    delete ui;
}

// The window

InteractiveToolH5Window::InteractiveToolH5Window(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , ui(new Ui_InteractiveToolH5Window)
{
    ui->setupUi(this);
    resize(700, 460);
    setStyleSheet(BaseWidget::readStyleSheet(QStringLiteral(":/stylesheet/style_interactivetoolh5window.qss")));
    // The size has to be set before this: on a 1920 x 1080 screen a 700 x 460 window lands at
    // (610, 310).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - width()) / 2, (screen->geometry().height() - height()) / 2);
    setAttribute(Qt::WA_TranslucentBackground);
    // Added to the flags the base class has set, so those stay in force.
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x12));

    _webView = new ZkWebView(this);
    _webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    // A failed load leaves the view hidden. A successful one also brings back a view that
    // _showAnswerPanel had hidden.
    connect(_webView, &ZkWebView::sigLoadFinished, this, [this](bool ok) { _webView->setVisible(ok); });
    // Loads through the view itself, because loadUrl would see the address it already holds and
    // return without loading.
    connect(_webView, &ZkWebView::sigLoadFailedRefresh, this, [this] { _webView->load(QUrl(_url)); });
    auto* page = new InteractiveToolH5WebEnginePage(_webView);
    connect(page, &InteractiveToolH5WebEnginePage::sigHideQuizWindow, this, &InteractiveToolH5Window::onHideQuizWindow);
    connect(page, &InteractiveToolH5WebEnginePage::sigEvaluationDidSubmitted, this,
            &InteractiveToolH5Window::onEvaluationDidSubmitted);
    connect(page, &InteractiveToolH5WebEnginePage::sigQuizDidSubmitted, this,
            &InteractiveToolH5Window::onQuizDidSubmitted);
    _webView->setPage(page);
    ui->gridLayout_2->addWidget(_webView, 0, 0);
    // The button hides the window as well as announcing it, while a close request from the page
    // only emits the signal.
    connect(ui->bt_closed, &QPushButton::clicked, this, [this] {
        emit sigHideQuizWindow();
        hide();
    });
    // Kept hidden and outside the layout until _showAnswerPanel first needs it.
    _answerFinishedWidget = new AnswerFinishedWidget(this);
    _answerFinishedWidget->hide();
}

InteractiveToolH5Window::~InteractiveToolH5Window()
{
    delete ui;
}

// An equal address returns early and so keeps the submitted state: reopening the same tool shows
// the finished panel again. Since _url starts empty, an empty address as the first call also does
// nothing.
void InteractiveToolH5Window::loadUrl(const QString& url)
{
    if (url == _url)
        return;
    _url = url;
    _webView->load(QUrl(url));
    _answerSubmitted = false;
}

void InteractiveToolH5Window::setTitle(const QString& title)
{
    setWindowTitle(title);
    ui->lb_title->setText(title);
}

void InteractiveToolH5Window::setEndTime(const QString& endTime)
{
    // The text goes into the script without quotes, so "1500" runs timeIsEnd(1500). The loaded
    // page has to define that function. The result arrives later, and the callback captures
    // nothing, so it does not depend on this window still existing.
    _webView->page()->runJavaScript(QStringLiteral("timeIsEnd(%1)").arg(endTime), [](const QVariant& result) {
        UILogImpl("UI", 2, "%s, js result: %s", "setEndTime", qUtf8Printable(result.toString()));
    });
}

QString InteractiveToolH5Window::getTitle() const
{
    return ui->lb_title->text();
}

// Only passes the request on; hiding the window is left to the receiver of the signal.
void InteractiveToolH5Window::onHideQuizWindow()
{
    emit sigHideQuizWindow();
}

void InteractiveToolH5Window::onEvaluationDidSubmitted()
{
    emit sigEvaluationDidSubmitted();
}

// Status 1 sets the record, while 0 and 2 clear it. The panel is not switched here: the change
// shows at the next showEvent.
void InteractiveToolH5Window::onQuizDidSubmitted(int status)
{
    _answerSubmitted = status == 1;
    emit sigQuizDidSubmitted(status);
}

void InteractiveToolH5Window::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
    _showAnswerPanel();
}

// Puts the panel into the same grid cell as the view, which is hidden first so that only one of
// them fills the container. When nothing was submitted the view is left alone, since
// sigLoadFinished controls its visibility.
void InteractiveToolH5Window::_showAnswerPanel()
{
    if (_answerSubmitted) {
        _webView->hide();
        ui->gridLayout_2->addWidget(_answerFinishedWidget, 0, 0);
    }
    // Has to follow addWidget: that moves the panel under the container, and Qt hides a widget
    // whose parent changes.
    _answerFinishedWidget->setVisible(_answerSubmitted);
}
