#pragma once

#include "ui/framework/FramelessDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QString>

class Ui_ZkDialog;

// The client's one message and confirmation dialog: a content page, a row of
// up to three buttons whose signs (0, 1, 2 in the order of adding) become the
// result, optional countdown buttons and check boxes.
class ZkDialog : public FramelessDialog
{
    Q_OBJECT

public:
    // Each value is also the index of its page in the content stack.
    enum DialogContentType {
        ContentMessage = 0,
        ContentLineEdit = 1,
        ContentMeetingInProgress = 2,
        ContentJoinOptions = 3,
        ContentLongNotice = 4,
    };
    Q_ENUM(DialogContentType)

    // Only the button row takes buttons.
    enum DialogBottomType {
        BottomButtons = 0,
        BottomProgress = 1,
    };
    Q_ENUM(DialogBottomType)

    enum CheckBoxType {
        CheckBoxCamera = 0,
        CheckBoxMute = 1,
        CheckBoxCustom1 = 2,
        CheckBoxCustom2 = 3,
    };
    Q_ENUM(CheckBoxType)

    ZkDialog(DialogContentType contentType, DialogBottomType bottomType, QWidget* parent = nullptr,
             bool showSeparator = false);
    ~ZkDialog() override;

    void setTitle(const QString& title);
    void setSubTitle(const QString& subTitle);
    void setMessage(const QString& message);
    // A message the caller built as rich text, every outside text in it escaped.
    void setRichMessage(const QString& message);
    void addButton(const QString& text, ZkDialogButton::Style style, unsigned char countdownSeconds = 0,
                   int width = 0);
    void addButton(ZkDialogButton* button, unsigned char countdownSeconds = 0);
    void addCheckBox(const QString& text, CheckBoxType type);
    void setCheckBoxState(CheckBoxType type, bool checked);
    void showCenter(QWidget* over, bool modal);
    void deleteClose();
    void hideCloseButton();

    Ui_ZkDialog* form() const { return m_ui; }
    int contentType() const { return m_contentType; }
    int bottomType() const { return m_bottomType; }

signals:
    void clickedButton(int sign);
    void sigCloseAction();
    // Declared for callers that connect to it; the dialog has no such event.
    void clickedCheckBox(int state);
    void sigCheckBoxChange(ZkDialog::CheckBoxType type, bool state);

public slots:
    void clostBtnAction();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void _onButtonClicked(int sign);
    void _onCheckBoxStateChanged(int state);

private:
    void _initialize();
    void _appendButton(ZkDialogButton* button, unsigned char countdownSeconds);
    void _setMessage(const QString& message, Qt::TextFormat format);

    Ui_ZkDialog* m_ui = nullptr;
    QString m_styleText;
    int m_contentType = ContentMessage;
    int m_bottomType = BottomButtons;
    bool m_separatorHidden = true;
    int m_nextSign = 0;
};
