/*
 * Assembles a list page inside `owner`: the window settings and grid come first, then the view
 * with its data handler and page. The returned pointers are for access only; Qt parents and the
 * view's destructor see to the objects.
 */
#include "web/ZkWebListPage.h"

#include "web/MyLiveWebEnginePage.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QGridLayout>
#include <QWidget>

ZkWebListPage::Parts ZkWebListPage::build(QWidget* owner, const QString& objectName, const QString& title,
                                          QWidget* viewParent)
{
    if (owner->objectName().isEmpty())
        owner->setObjectName(objectName);
    owner->resize(400, 300);
    Parts parts;
    parts.layout = new QGridLayout(owner);
    parts.layout->setObjectName(QStringLiteral("gridLayout"));
    parts.layout->setSpacing(0);
    parts.layout->setContentsMargins(0, 0, 0, 0);
    owner->setWindowTitle(title);
    QMetaObject::connectSlotsByName(owner);

    parts.view = new ZkWebView(viewParent);
    parts.view->setViewDataHandler(new ZkWebViewDataHandlerImpl(owner));
    parts.page = new MyLiveWebEnginePage(parts.view);
    // ZkWebView::setPage also publishes the view's channel objects to a ZkWebEnginePage.
    parts.view->setPage(parts.page);
    parts.layout->addWidget(parts.view);
    return parts;
}
