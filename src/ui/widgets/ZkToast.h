#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;
class ZkToastDialog;

// The client's toast service: one short text over a window for two seconds.
// A new toast replaces the current one at once.
class ZkToast : public QObject
{
    Q_OBJECT

public:
    // 1 and 2 leave the box unstyled; every other level gets the dark box.
    enum ZkLevel {
        Info = 0,
        Plain = 1,
        PlainAlt = 2,
        Result = 3,
    };

    // Any other value places a custom toast at the caller's point.
    enum ZkToastPosition {
        Top = 0,
        Centre = 1,
        Bottom = 2,
        AtPoint = 3,
    };

    static constexpr int kDurationMs = 2000;

    static ZkToast* instance();

    // With a null parent the toast goes over the active window; with neither,
    // nothing is shown.
    void show(QWidget* parent, const QString& text, ZkLevel level = Info, const QString& labelStyle = QString());
    void showCustomToast(const QString& text, QWidget* parent, ZkToastPosition position, const QString& textColor,
                         const QString& backgroundColor, bool fitText = false, QString icon = QString(),
                         bool reserved = false, QPoint point = QPoint());

    ZkToastDialog* currentToast() const;
    bool isTimerActive() const;
    int remainingTimeMs() const;

private:
    ZkToast();

    void _replaceCurrent();
    void _adopt(ZkToastDialog* toast);
    void _onExpired();
    void _onToastDestroyed();

    QPointer<ZkToastDialog> m_current;
    QTimer* m_timer = nullptr;
};
