#pragma once

#include <QWidget>

namespace Ui {
class WebLoadFailView;
}

// Laid over a web view whose page failed to load: a picture, two lines and a
// refresh button, whose press the view passes on to its owner.
class WebLoadFailView : public QWidget
{
    Q_OBJECT

public:
    explicit WebLoadFailView(QWidget* parent);
    ~WebLoadFailView() override;

    void hideView();
    void showView();

signals:
    void sigRefreshBtnDidClicked();

public slots:
    void onLoadStarted();
    void onLoadFinished();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_btn_refresh_clicked();

private:
    Ui::WebLoadFailView* ui = nullptr;
};
