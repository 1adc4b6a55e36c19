#pragma once

#include <QSet>
#include <QWidget>

namespace Ui {
class BaseTitleBar;
}

// A ready-made title bar: a centred title and minimise, maximise and close
// buttons that follow the state of the window it sits in.
class BaseTitleBar : public QWidget
{
    Q_OBJECT

public:
    enum Action {
        Minimized = 1,
        Maximized = 2,
        Close = 3,
        Title = 4,
    };
    Q_ENUM(Action)

    // The parent is watched for window-state changes.
    explicit BaseTitleBar(QWidget* parent);
    ~BaseTitleBar() override;

    void setTitle(const QString& title) const;
    QString title() const;
    int titleWidth() const;
    // The font the title is drawn in (its style sheet's).
    QFont titleFont() const;
    bool isMinimized() const { return m_minimized; }
    void setActionVisible(Action action, bool visible) const;
    void setActionIcon(Action action, QString& path) const;
    QSet<QWidget*> excludeItems() const;

signals:
    void closeAction();
    void minimizeAction();
    void maximizeAction(bool maximized);
    void maximizedChanged(bool maximized);
    void minimizedChanged(bool minimized);

public slots:
    void initForm();
    void triggerCloseAction();
    void triggerMinAction();
    void triggerMaxAction();
    void updateMaximizeButton(bool maximized) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::BaseTitleBar* m_ui;
    bool m_maximized = false;
    bool m_minimized = false;
};
