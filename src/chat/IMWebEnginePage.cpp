#include "chat/IMWebEnginePage.h"

#include "sdk/KorvSdkAdaptor.h"

IMWebEnginePage::IMWebEnginePage(QObject* parent)
    : ZkWebEnginePage(parent)
{
}

void IMWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                               const QString&)
{
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("level: %1, message: %2").arg(int(level)).arg(message));
}

bool IMWebEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const QString text = url.toString();
    if (text.contains(QLatin1String("saveChatMsg"))) {
        emit sigSaveChatMsg(text);
        return answerNavigation(url, isMainFrame, false);
    }
    Q_UNUSED(type)
    return answerNavigation(url, isMainFrame, true);
}
