/*
 * Shows one web page edge to edge in a child view. The constructor builds the view with its data
 * handler and page, after which loadUrl() can be called repeatedly. A failed load is only logged.
 */
#include "meeting/SideBarWindow.h"

#include "app/UILog.h"
#include "web/ZkWebEnginePage.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QGridLayout>
#include <QUrl>

SideBarWindow::SideBarWindow(QWidget* parent)
    : QWidget(parent)
{
    m_view = new ZkWebView(this);
    m_view->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    m_view->hideLoadingView();
    m_view->setPage(new ZkWebEnginePage(m_view));
    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 0, 0);
    setStyleSheet(QStringLiteral("background-color: rgb(36, 41, 54);"));
    // With the loading view off the view reports no result of its own.
    connect(m_view, &ZkWebView::loadFinished, this, [](bool ok) {
        if (!ok)
            UILogImpl("UI", 2, "SideBarWindow loadUrl failed %d", int(ok));
    });
}

SideBarWindow::~SideBarWindow() = default;

void SideBarWindow::loadUrl(const QString& url)
{
    // Tolerant parsing lets Qt correct small errors in the address, such as a bare space, instead
    // of refusing it.
    m_view->load(QUrl(url, QUrl::TolerantMode));
}
