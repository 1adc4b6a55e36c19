#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class ZkTextBrowser;
}

// A small viewer for a text file (the toolkit's licence). It blocks input to
// the rest of the application while shown, without blocking its caller, and
// deletes itself when closed.
class ZkTextBrowser : public FramelessDialog
{
    Q_OBJECT

public:
    explicit ZkTextBrowser(QWidget* parent = nullptr);
    ~ZkTextBrowser() override;

    // Shows the file as plain UTF-8 text; false, and nothing changed, when it
    // cannot be opened.
    bool loadFile(const QString& path);

private slots:
    void on_bt_close_clicked();

protected:
    // The viewer stays where it was placed.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Ui::ZkTextBrowser* m_ui = nullptr;
};
