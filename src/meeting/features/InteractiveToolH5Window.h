#pragma once

#include "ui/framework/FramelessDialog.h"
#include "web/ZkWebEnginePage.h"

#include <QWidget>

class AnswerFinishedWidget;
class ZkWebView;
struct Ui_InteractiveToolH5Window;
struct Ui_AnswerFinishedWidget;

// The page of the tool window: the service's page asks the client to close
// or reports a submission by navigating to one of four "vostel-close"
// addresses, which are turned into signals and go no further.
class InteractiveToolH5WebEnginePage : public ZkWebEnginePage
{
    Q_OBJECT

public:
    explicit InteractiveToolH5WebEnginePage(QObject* parent);

signals:
    void sigHideQuizWindow();
    void sigEvaluationDidSubmitted();
    // 0 submitted, 1 submitted before the deadline, 2 closed without submitting.
    void sigQuizDidSubmitted(int status);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

// Shown in place of the page once an answer sheet went in before the deadline.
class AnswerFinishedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AnswerFinishedWidget(QWidget* parent);
    ~AnswerFinishedWidget() override;

private:
    Ui_AnswerFinishedWidget* ui;
};

// The small window that shows a quiz, vote, evaluation or result page of the
// host's interactive tools inside the meeting.
class InteractiveToolH5Window : public FramelessDialog
{
    Q_OBJECT

public:
    explicit InteractiveToolH5Window(QWidget* parent);
    ~InteractiveToolH5Window() override;

    // An address equal to the loaded one changes nothing.
    void loadUrl(const QString& url);
    void setTitle(const QString& title);
    // Tells the page the tool's end time in milliseconds.
    void setEndTime(const QString& endTime);
    QString getTitle() const;

    // Read by tests.
    ZkWebView* webView() const { return _webView; }
    AnswerFinishedWidget* answerFinishedWidget() const { return _answerFinishedWidget; }
    bool isAnswerSubmitted() const { return _answerSubmitted; }

signals:
    void sigHideQuizWindow();
    void sigEvaluationDidSubmitted();
    void sigQuizDidSubmitted(int status);

public slots:
    void onHideQuizWindow();
    void onEvaluationDidSubmitted();
    void onQuizDidSubmitted(int status);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The panel in place of the page once the sheet went in before the deadline.
    void _showAnswerPanel();

    Ui_InteractiveToolH5Window* ui;
    ZkWebView* _webView = nullptr;
    QString _url;
    AnswerFinishedWidget* _answerFinishedWidget = nullptr;
    bool _answerSubmitted = false;
};
