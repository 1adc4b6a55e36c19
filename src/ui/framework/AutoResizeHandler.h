#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Helpers every window uses: reading its style sheet, centring it on its
// screen when shown and testing whether it fits the screen.
class AutoResizeHandler : public QObject
{
    Q_OBJECT

public:
    explicit AutoResizeHandler(QWidget* widget = nullptr);

    // The file's text as the translator maps it, so a translation may replace a whole sheet.
    static QString readStyleSheet(const QString& path);
    static void doAutoResize(QWidget* w, bool enable);
    static bool isOutScreen(const QWidget* w);
};
