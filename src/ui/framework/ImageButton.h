/*
 * Declares a button that keeps the look asked for apart from the look on screen. Setters and event
 * handlers change the stored values, and painting brings the labels into line with them. Paths,
 * colours and the background are held per look, and a look that lacks one leaves what is already
 * shown.
 */
#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QLabel;
class QVBoxLayout;

// The client's push button: an icon above a line of text, with its own icon
// and text colour for the normal, hover and checked looks, and a background
// only the checked look shows. Style sheets set the looks with qproperty-.
class ImageButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon WRITE setIcon)
    Q_PROPERTY(QString hoverIcon READ hoverIcon WRITE setHoverIcon)
    Q_PROPERTY(QString checkedIcon READ checkedIcon WRITE setCheckedIcon)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor textCheckedColor READ textCheckedColor WRITE setTextCheckedColor)
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)
    Q_PROPERTY(int fontWeight READ fontWeight WRITE setFontWeight)
    Q_PROPERTY(QString checkedBackground READ checkedBackground WRITE setCheckedBackground)

public:
    // The values stop at 2, which leaves 3 free for kNoLookApplied.
    enum Status {
        Normal = 0,
        Hover = 1,
        Checked = 2,
    };

    explicit ImageButton(QWidget* parent = nullptr);

    void setIcon(const QString& path);
    void setHoverIcon(const QString& path);
    void setCheckedIcon(const QString& path);
    // Takes style sheet text, which is appended to the button's own sheet while the checked look
    // is applied and removed for the normal one.
    void setCheckedBackground(const QString& background);
    // Colours the label at once, whatever look is applied; the hover and checked colours wait
    // until their look is applied.
    void setTextColor(const QColor& color);
    void setTextHoverColor(const QColor& color);
    void setTextCheckedColor(const QColor& color);
    void setFontWeight(int weight);
    // Hides the base class's setText, which is not virtual: a call through a QPushButton pointer
    // would not reach the label. The same holds for text() and setIconSize.
    void setText(const QString& text);
    void setIconSize(QSize size);
    void setSpacing(int spacing);
    void forceRefreshDisplay();
    // In the button's own coordinates, and current only once the layout has run.
    QRect iconGeometry() const;
    // Asks for a look and a repaint; nothing visible changes until that paint.
    void updateStatus(Status status);
    void toggleChanged(bool checked);

    QString icon() const { return m_icon; }
    QString hoverIcon() const { return m_hoverIcon; }
    QString checkedIcon() const { return m_checkedIcon; }
    QColor textColor() const { return m_textColor; }
    QColor textCheckedColor() const { return m_textCheckedColor; }
    QColor textHoverColor() const { return m_textHoverColor; }
    int fontWeight() const { return m_fontWeight; }
    QString checkedBackground() const { return m_checkedBackground; }

    // What the button shows now, for windows that place badges and for tests.
    QString shownIcon() const { return m_shownIcon; }
    Status requestedStatus() const { return m_status; }
    // An int and not a Status, since it can also hold kNoLookApplied. It differs from
    // requestedStatus() between an event and the paint that follows.
    int appliedStatus() const { return m_appliedStatus; }
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Applied look meaning "nothing applied since the last show, resize or screen change".
    static constexpr int kNoLookApplied = 3;

    void _refreshLook();
    void _loadShownIcon();
    void _applyTextColor(const QColor& color);
    void _applyCheckedBackground(bool on);
    void _updateTextLabelSize();
    void _applyFont();

    // The labels and the layout are children of the button, which deletes them.
    QLabel* m_imageLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QString m_icon;
    QString m_checkedIcon;
    QString m_hoverIcon;
    // The path last chosen for the image label: the normal, hover or checked one, or empty for no
    // picture.
    QString m_shownIcon;
    QColor m_textColor = Qt::white;
    // This and the hover colour start invalid, which _applyTextColor takes as keeping the present
    // colour.
    QColor m_textCheckedColor;
    QColor m_textHoverColor;
    QString m_checkedBackground;
    int m_fontWeight = 400;
    Status m_status = Normal;
    int m_appliedStatus = kNoLookApplied;
    int m_spacing = 0;
};
