/*
 * Declares a widget that pairs an ImageButton with a QLabel badge. It stores the text, icon paths
 * and colours together with the normal, disabled and hovered flags, and the inline getters report
 * these stored values directly.
 */
#pragma once

#include <QColor>
#include <QWidget>

class FrameLayout;
class ImageButton;
class QHBoxLayout;
class QLabel;

// Icon button of the floating share window's bar: normal, hover, alert
// ("off") and disabled looks, and a small count badge at its corner.
class MenuButton : public QWidget
{
    Q_OBJECT

public:
    MenuButton(QString text, QString icon, QString hoverIcon, QString disabledIcon, QWidget* parent, int minWidth,
               int height, int fontPixelSize);

    // Both flip the state flag, which only picks the hover text colour.
    void setNormal(QString text, QString icon, QString hoverIcon);
    // A subclass that overrides only one of the two setChecked() overloads hides the other from
    // callers using the subclass type, unless it adds a using-declaration.
    virtual void setChecked(QString text, QString icon, QString hoverIcon);
    virtual void setChecked(QString text, QString icon, QString hoverIcon, bool state);
    void resetState(QString text, QString icon, QString hoverIcon, bool disabled);
    virtual void resetEnableState(bool enabled);
    bool isHovered() const { return m_hovered; }
    void onWindowStateChange(Qt::WindowState state);
    void showLabel(int count);
    void setText(const QString& text);
    void setTextHoverColor(const QString& colour);

    bool isNormalState() const { return m_state; }
    bool isButtonDisabled() const { return m_disabled; }
    QString shownIcon() const;
    QString normalIcon() const { return m_icon; }
    QColor textColour() const;
    QColor hoverTextColour() const;
    QLabel* badge() const { return m_badge; }
    ImageButton* imageButton() const { return m_button; }

signals:
    void clicked();

public slots:
    void onClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void _applyHoverColours();
    void _showIcon(const QString& path);

    ImageButton* m_button;
    QLabel* m_badge;
    FrameLayout* m_frame;
    QHBoxLayout* m_badgeLayout;
    QString m_text;
    QString m_icon;
    QString m_hoverIcon;
    QString m_disabledIcon;
    // Held as text, while m_textColour is a QColor; this default equals red 83, green 187, blue
    // 255.
    QString m_hoverColour = QStringLiteral("#53BBFF");
    QColor m_textColour = QColor(255, 255, 255, 255);
    // The three flags start as normal, enabled and not hovered, so a new button needs no reset
    // call to report that state.
    bool m_state = true;
    bool m_disabled = false;
    bool m_hovered = false;
};
