#include "web/WebLoadFailView.h"

#include "ui_WebLoadFailView.h"

#include "app/ZkResourceLimits.h"

#include <QEvent>
#include <QFile>

WebLoadFailView::WebLoadFailView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::WebLoadFailView)
{
    ui->setupUi(this);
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
    _tellLimit();
    show();
    raise();
}

void WebLoadFailView::_tellLimit()
{
    // Fault mended: under an address-space limit too small for the page
    // renderer, every page fails and a refresh never helps; "请刷新或退出重试"
    // alone left the user retrying with nothing naming the cause.
    const QString limit = ZkResourceLimits::webPageProblem();
    if (!limit.isEmpty())
        ui->label_desc->setText(limit);
}

void WebLoadFailView::onLoadStarted()
{
    ui->btn_refresh->setText(tr("刷新中..."));
}

void WebLoadFailView::onLoadFinished()
{
    ui->btn_refresh->setText(tr("刷新"));
}

void WebLoadFailView::on_btn_refresh_clicked()
{
    emit sigRefreshBtnDidClicked();
}

void WebLoadFailView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        _tellLimit();
    }
    QWidget::changeEvent(event);
}
