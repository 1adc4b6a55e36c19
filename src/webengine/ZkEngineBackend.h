#pragma once

#include "web/ZkWebEngine.h"

// The engine the library registers as it loads: it registers the in-page
// schemes before the engine's profile exists, and makes the engine's pages
// and views.
class ZkEngineBackend : public ZkWebEngine
{
public:
    ZkEngineBackend();

    ZkWebPageEngine* createPage(ZkWebEnginePage* owner) override;
    ZkWebViewEngine* createView(ZkWebView* owner) override;
    void installSchemeHandler(const QStringList& schemes, MySchemeHandler* handler) override;
};
