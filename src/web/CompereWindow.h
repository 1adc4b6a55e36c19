#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

// The host console of a meeting the user controls. The page itself is the
// service's; this window keeps its address and title and brings itself forward.
class CompereWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CompereWindow(QWidget* parent = nullptr);

    // Keeps the address; a page already loaded stays until reset or closed.
    void loadCompere(const QString& title, const QString& url);
    void reset();
    // The meeting number the console controls, from its address.
    QString getHostNumber() const;
    QUrl currentUrl() const { return m_url; }
    QUrl loadedUrl() const { return m_loaded; }

private:
    QLabel* m_title = nullptr;
    QUrl m_url;
    QUrl m_loaded;
};
