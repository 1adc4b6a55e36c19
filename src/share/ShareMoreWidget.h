#pragma once

#include <QMetaType>
#include <QWidget>

class QLabel;
class QPushButton;

// Options of the sharing toolbar's more pop-up; the values are the toolbar's
// report codes.
enum ShareMoreOption : int
{
    ShareMoreSettings = 9,
    ShareMoreKeypad = 10,
    ShareMoreHangUp = 11,
    ShareMoreChat = 12,
};

Q_DECLARE_METATYPE(ShareMoreOption)

struct Ui_ShareMoreWidget
{
    QWidget* contentWidget = nullptr;
    QPushButton* button_9 = nullptr;
    QPushButton* button_10 = nullptr;
    QPushButton* button_11 = nullptr;
    QPushButton* button_12 = nullptr;
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The dark menu under the toolbar's more button. It reports the chosen option
// and hides; the toolbar turns the option into a report code.
class ShareMoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ShareMoreWidget(QWidget* parent = nullptr);
    ~ShareMoreWidget() override;

    void showWithAnchor(QPoint point);
    // A disabled option keeps its row and is greyed; it still reports its click.
    void setEnable(ShareMoreOption option, bool enabled);
    // Hiding an option shortens the pop-up by its row; showing it grows it back.
    void setVisible(ShareMoreOption option, bool visible);
    using QWidget::setVisible;
    void updateMessageNumber(unsigned int count);

    QLabel* chatBadge() const { return m_badge; }
    QPushButton* optionButton(ShareMoreOption option) const;

signals:
    void click(ShareMoreOption option);

protected:
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _onOptionClicked();
    void _placeBadge();

    Ui_ShareMoreWidget* m_ui;
    QLabel* m_badge = nullptr;
    QString m_badgeText;
};
