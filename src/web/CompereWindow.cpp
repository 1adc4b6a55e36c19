#include "web/CompereWindow.h"

#include "app/UILog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>

CompereWindow::CompereWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CompereWindow"));
    setWindowTitle(tr("主持人控制台"));
    resize(960, 640);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lb_compere_title"));
    m_title->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addStretch();
}

void CompereWindow::loadCompere(const QString& title, const QString& url)
{
    m_url = QUrl(url);
    UILogImpl("UI", 2, "%s host:%s", "loadCompere", m_url.host().toUtf8().constData());
    if (m_loaded.isEmpty() && !m_url.host().isEmpty())
        m_loaded = m_url;
    m_title->setText(m_title->fontMetrics().elidedText(title, Qt::ElideRight, 200));
    if (isMinimized())
        showNormal();
    else
        show();
    activateWindow();
}

void CompereWindow::reset()
{
    m_loaded.clear();
}

QString CompereWindow::getHostNumber() const
{
    const QUrlQuery query(m_url);
    return query.queryItemValue(QStringLiteral("meetingNumber"), QUrl::FullyDecoded);
}
