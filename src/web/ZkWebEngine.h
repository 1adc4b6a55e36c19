#pragma once

#include <QHash>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class MySchemeHandler;
class QWidget;
class ZkWebEnginePage;
class ZkWebView;

// The engine's side of one page (ZkWebEnginePage holds it).
class ZkWebPageEngine
{
public:
    virtual ~ZkWebPageEngine() = default;

    virtual QUrl url() const = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void reload() = 0;
    // `done` may be empty: the result is not wanted.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    virtual void setAttribute(int attribute, bool on) = 0;
    // Publishes exactly these objects on the page's web channel, leaving
    // those already there alone; the channel's client script comes with the
    // first.
    virtual void setChannelObjects(const QHash<QString, QObject*>& objects) = 0;
    // Offers the channel to the page's documents from the next one on (and
    // to the current one), or withdraws it: a document then finds no
    // channel transport at all. Withdrawn until first offered.
    virtual void setChannelOffered(bool offered) = 0;
    virtual qint64 renderProcessPid() const = 0;
};

// The engine's side of one view: the widget that ZkWebView shows as its only
// child, and the developer tools window beside it.
class ZkWebViewEngine
{
public:
    virtual ~ZkWebViewEngine() = default;

    virtual QWidget* widget() = 0;
    virtual void setPage(ZkWebPageEngine* page) = 0;
    virtual void showDevTools(const QString& title, const QSize& size) = 0;
    virtual void hideDevTools() = 0;
    virtual void closeDevTools() = 0;
};

// The web engine lives in a library of its own (libzk_webengine.so), loaded
// with the first page: the engine and what it pulls in are a third of the
// client's memory and most of its start-up, and no login window needs them.
class ZkWebEngine
{
public:
    using Factory = ZkWebEngine* (*)();

    virtual ~ZkWebEngine() = default;

    // Loads the engine's library on the first call. A library that cannot
    // be loaded ends the program: the installation is broken.
    static ZkWebEngine* instance();
    // The engine's library names its factory as it loads.
    static void registerFactory(Factory factory);

    virtual ZkWebPageEngine* createPage(ZkWebEnginePage* owner) = 0;
    virtual ZkWebViewEngine* createView(ZkWebView* owner) = 0;
    // Hands the requests of the in-page schemes to `handler`.
    virtual void installSchemeHandler(const QStringList& schemes, MySchemeHandler* handler) = 0;
};
