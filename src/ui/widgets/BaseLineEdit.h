#pragma once

#include <QLineEdit>
#include <QSize>

class ImageButton;
class QHBoxLayout;

// The client's line edit with a small button inside its right end. In clear
// mode (the default) the button empties the field and shows only while the
// field has focus and text; otherwise it is an action button, such as the
// arrow of a drop-down field.
class BaseLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit BaseLineEdit(QWidget* parent = nullptr);

    void updateCloseButtonState();
    void setClearMode(bool clearMode) { m_clearMode = clearMode; }
    bool isClearMode() const { return m_clearMode; }
    bool isFocused() const { return m_focused; }
    void setIcon(const QString& path);
    void setHoverIcon(const QString& path);
    void setIconVisible(bool visible);
    void setIconSize(QSize size);
    void setPaddingRight(int padding);
    void setReadOnly(bool readOnly);
    void createDownArrowView();
    void numberInput(int maxLength);

    ImageButton* actionButton();

signals:
    void actionClicked();
    void clicked();
    void focusIn();
    void focusOut();

public slots:
    void actionClick();
    void updateCloseButton(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageButton* m_actionButton = nullptr;
    bool m_focused = false;
    int m_paddingRight = 16;
    QHBoxLayout* m_layout = nullptr;
    bool m_clearMode = true;
    const QSize m_iconSize{16, 16};
};
