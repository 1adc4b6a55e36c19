#pragma once

#include <QObject>

// Keeps every tool tip of the process readable. Qt styles a tool tip with the
// style sheets of the widget it is shown for: a window that writes white text
// on its own dark background hands that white to the tip, which Fusion draws
// on its pale yellow. The tip gets a sheet of its own, which wins over every
// sheet it inherits, each time Qt restyles it.
class ZkToolTipLook : public QObject
{
    Q_OBJECT

public:
    // Watches the application's tool tips from now on; once per process.
    static void install();
    // The colours every tool tip is drawn with.
    static QString styleSheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
