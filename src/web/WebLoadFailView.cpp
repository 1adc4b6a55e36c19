#include "web/WebLoadFailView.h"

#include "ui_WebLoadFailView.h"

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
    show();
    raise();
}

void WebLoadFailView::setReason(const QString& reason)
{
    m_reason = reason;
    _applyReason();
}

void WebLoadFailView::_applyReason()
{
    if (m_reason.isEmpty())
        ui->label_desc->setText(tr("别紧张，请刷新或退出重试"));
    else
        ui->label_desc->setText(m_reason);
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
        _applyReason();
    }
    QWidget::changeEvent(event);
}
