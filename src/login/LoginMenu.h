#pragma once

#include <QObject>
#include <QVector>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class QWidgetAction;

// The "more" menu of the windows shown before sign-in. It hangs the menu under
// an anchor button and turns each row into a signal; every window connects the
// signals it cares about.
class LoginMenu : public QObject
{
    Q_OBJECT

public:
    enum Row {
        SetServerRow = 0,
        SetProxyRow = 1,
        AboutRow = 2,
    };

    // The menu belongs to parent (it is deleted with it); the menu opens
    // centred under anchor. Whether it draws its own shadow follows the
    // desktop's compositing.
    LoginMenu(QWidget* parent, QWidget* anchor);
    // As above, with compositing given instead of asked of the desktop.
    LoginMenu(QWidget* parent, QWidget* anchor, bool composited);

    QMenu* getMenu() const { return menu; }

    // The quick-feedback row of the qmb visitor page, just above "关于".
    void qmbVisitorInsertActions();
    void qmbVisitorRemoveActions();

    // The rows an edition shows, top to bottom.
    static QVector<Row> editionRows(bool yolmLogin, bool velki, bool mivo);

signals:
    void sigSetServerActionTriggered(bool checked);
    void sigSetProxyActionTriggered(bool checked);
    void sigAboutActionTriggered(bool checked);
    void sigFeedbackTriggered(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSetServerActionTriggered(bool checked);
    void onSetProxyActionTriggered(bool checked);
    void onAboutActionTriggered(bool checked);
    void onFeedbackActionTriggered(bool checked);

    QLabel* _createLabel(const QString& text) const;
    QWidgetAction* _createActionWidget(const QString& text, void (LoginMenu::*handler)(bool)) const;

    QMenu* menu = nullptr;
    QAction* aboutAction = nullptr;
    QAction* feedbackAction = nullptr;
    QWidget* anchorWidget = nullptr;
};
