/*
 * Opens the sign-on page through a factory function resolved from the web library.
 */
#include "ui/framework/ZkSignOnPage.h"

#include "ui/framework/ZkFeatureLibrary.h"

ZkSignOnPage* ZkSignOnPage::open(const QUrl& url)
{
    using Factory = ZkSignOnPage* (*)(const QUrl&);
    // Factory must match the exported function's signature, as the cast checks nothing.
    const auto factory = reinterpret_cast<Factory>(ZkFeatureLibrary::resolve("libzk_web.so", "zkOpenSignOnPage"));
    return factory(url);
}
