/*
 * Covers a web view after a failed load. The owner shows and hides it, reloads on its signal, and
 * calls the two load slots to switch the button's caption.
 */
#include "web/WebLoadFailView.h"

#include "ui_WebLoadFailView.h"

#include <QEvent>
#include <QFile>

WebLoadFailView::WebLoadFailView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::WebLoadFailView)
{
    ui->setupUi(this);
    // Without this attribute a QWidget subclass does not paint its style sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    QFile style(QStringLiteral(":/stylesheet/style_webloadfailview.qss"));
    setStyleSheet(style.open(QIODevice::ReadOnly) ? tr(style.readAll().constData()) : QString());
}

WebLoadFailView::~WebLoadFailView()
{
    delete ui;
}

void WebLoadFailView::hideView()
{
    hide();
}

void WebLoadFailView::showView()
{
    show();
    raise();
}

void WebLoadFailView::onLoadStarted()
{
    ui->btn_refresh->setText(tr("刷新中..."));
}

void WebLoadFailView::onLoadFinished()
{
    ui->btn_refresh->setText(tr("刷新"));
}

// Connected by name through setupUi, so renaming the slot or the button breaks the link.
void WebLoadFailView::on_btn_refresh_clicked()
{
    emit sigRefreshBtnDidClicked();
}

void WebLoadFailView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
