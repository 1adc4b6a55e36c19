#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QUrl;
class QWidget;

// The enterprise's sign-on page in the client's own web window, as the
// sign-in windows open it: the web library builds it, and loads with the
// first page rather than at start. The object goes with its window.
class ZkSignOnPage : public QObject
{
    Q_OBJECT

public:
    // Shows a new window loading `url`; the first call loads the web library.
    static ZkSignOnPage* open(const QUrl& url);

    virtual QWidget* window() const = 0;
    // Closes the window without a signal; the object goes with it.
    virtual void close() = 0;

signals:
    // The sign-on's answer, the items of its callback address ("code",
    // "type"): from this page, or from any page of the client while this one
    // is open.
    void sigSignedOn(const QMap<QString, QString>& items);
    // The user closed the window.
    void sigClosed();
};
