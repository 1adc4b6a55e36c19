#pragma once

#include "ui/framework/ZkHostConsole.h"

#include <QString>
#include <QUrl>
#include <functional>

class ZkWebView;

namespace KorvSDK {
struct ZkDownloadStatusInfo;
}

namespace Ui {
class CompereWindow;
}

// The host console of one meeting: the service's meeting-control page in a
// frameless window. The page switches the window between maximised and
// normal size and hands its exports over for download and saving.
class CompereWindow : public ZkHostConsole
{
    Q_OBJECT

public:
    explicit CompereWindow(QWidget* parent = nullptr);
    ~CompereWindow() override;

    void loadCompere(const QString& title, const QString& url) override;
    // The meeting the console controls: "conferenceNo" of its address.
    QString getHostNumber() const;
    void reset() override;

    ZkWebView* webView() const { return m_webView; }
    Ui::CompereWindow* form() const { return ui; }
    QString compereUrl() const { return m_compereUrl; }
    bool isLoading() const { return m_loading; }
    // Stands in for the save dialog in tests: returns the chosen path.
    void setSavePathChooser(std::function<QString(const QString& proposed)> chooser);

public slots:
    void onMaxButtonClicked();
    void closeAction();
    void loadFinished(bool result);
    void reloadByError();
    void onWebRequestService(QUrl url, QString scheme);
    void onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupWebView();
    void saveFile(const QString& link);
    void _setMaximizeIcon(bool maximized);

    Ui::CompereWindow* ui = nullptr;
    ZkWebView* m_webView = nullptr;
    QString m_compereUrl;
    bool m_loading = false;
    QString m_exportUrl;
    std::function<QString(const QString&)> m_savePathChooser;
};
