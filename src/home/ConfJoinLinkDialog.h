#pragma once

#include "home/ConfJoinDialogBase.h"

namespace Ui {
class ConfJoinLinkDialog;
}

// Shows the own room's join link and copies it to the clipboard.
class ConfJoinLinkDialog : public ConfJoinDialogBase
{
    Q_OBJECT

public:
    explicit ConfJoinLinkDialog(QWidget* parent);
    ~ConfJoinLinkDialog() override;

    void setLink(const QString& link);
    Ui::ConfJoinLinkDialog* form() const { return ui; }

signals:
    void sigCloseDialog();

public slots:
    void onCopyClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::ConfJoinLinkDialog* ui = nullptr;
};
