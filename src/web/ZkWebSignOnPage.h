#pragma once

#include "ui/framework/ZkSignOnPage.h"

#include <QPointer>

class H5LoadWidget;

// The sign-on page in an H5LoadWidget of its own: the page's own answer, or a
// callback any page of the client sends through the in-page scheme while the
// window is open, signs on.
class ZkWebSignOnPage : public ZkSignOnPage
{
    Q_OBJECT

public:
    explicit ZkWebSignOnPage(const QUrl& url);

    QWidget* window() const override;
    void close() override;

private:
    void _onSchemeCallback(const QString& url);

    QPointer<H5LoadWidget> m_window;
};
