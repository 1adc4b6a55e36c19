#pragma once

#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QFocusEvent;
class QSystemTrayIcon;
class QTranslator;
class QWidget;

// One offered interface language.
struct ZkLang
{
    // name() is the language code.
    QLocale locale;
    // Texts that also select the language, found by substring search.
    QString aliases;
};

// Owns the interface language, the tray icon and its menu. As the application's
// event filter it applies language events and shows focus outlines on buttons
// only when they were reached with the Tab key.
class ZkApplicationObserver : public QObject
{
    Q_OBJECT

public:
    static ZkApplicationObserver* instance();

    // A code, or the requested text when it named no language.
    QString currentLanguage() const { return m_currentLanguage; }
    // Language code to display name.
    QMap<QString, QString> supportedLanguages() const;
    // A fresh table keyed by display name, translated with the catalogue installed now.
    static QMap<QString, ZkLang> defaultLanguage();

    // Applies a language code or alias: announces the code, then installs its
    // catalogue, which makes Qt retranslate every widget. atRunTime: asked for
    // after start-up.
    void setUpNewTranslator(const QString& language, bool atRunTime);
    // The catalogue path of a code; announces the language and refreshes the tray.
    QString getQmFile(const QString& code, bool atRunTime);
    // The code whose catalogue a language text loads; the simplified-Chinese
    // source language for a text that names none.
    static QString resolveLanguage(const QString& language);

    // Puts the icon in the tray, with its menu; does nothing the second time.
    void setupTrayIcon();
    // Re-applies the tray icon's tooltip and, in the bank edition, its icon.
    void refreshTrayIcon(bool minimise, const QString& code);

    // Announces the quit, takes the icon out of the tray and ends the event loop.
    void quit();

    // A main window the user closed (its close button, or the window manager):
    // hidden, since the tray can bring it back. Where the desktop offers no
    // tray nothing could, so the client is asked to quit (sigQuitRequested),
    // which the application object answers with the tray's own quit.
    void closeMainWindow(QWidget* window);

    // The tray icon's image: the edition's icon, or a built-in one when that file is missing.
    static QString trayIconPath();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void onActivate();
    void onQuit();
    void onLanguageChanged(QString language);
    void sigQuitRequested();

public slots:
    void appStateDidChanged(Qt::ApplicationState state);

private:
    ZkApplicationObserver();

    void _hideActivationWindow();
    static void _updateFocusOutline(QAbstractButton* button, const QFocusEvent* event);

    int m_appState = Qt::ApplicationActive;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QAction* m_minimizeAction = nullptr;
    QAction* m_exitAction = nullptr;
    QMenu m_trayMenu;
    QString m_currentLanguage;
    QMap<QString, ZkLang> m_languages;
    QTranslator* m_translator = nullptr;
};
