/*
 * Declares a widget that joins an icon label and a title label and keeps three maps from event
 * number to text, for titles, title colours and icons. The public functions that fill and read
 * these maps take plain int event numbers, and the readers go straight to private lookups. The
 * current type, event and state are members of their own beside the maps. The two labels are
 * reached through m_ui, while the wave and the badge are held as separate pointers.
 */
#pragma once

#include "share/ShareToolbarTypes.h"

#include <QMap>
#include <QWidget>

class EllipseWave;
class QLabel;
class QVBoxLayout;
class ShareReminder;

// The pointers start as null, so setupUi has to run before one of them is used.
struct Ui_ShareToolbarButton
{
    QVBoxLayout* shareToolbarButtonLayout = nullptr;
    QLabel* iconWidget = nullptr;
    QLabel* titleLabel = nullptr;
    void setupUi(QWidget* form);
};

// The icon-over-title button of the sharing toolbar. The toolbar gives it a
// type and a state; the button turns them into looks per mouse event and
// emits click when the user operates it.
class ShareToolbarButton : public QWidget
{
    Q_OBJECT

public:
    // Key under which a title stands for every event.
    static constexpr int kAllEvents = 4;

    explicit ShareToolbarButton(QWidget* parent = nullptr);
    ~ShareToolbarButton() override;

    // Type and state come together because a state number means little alone: 1 is recording for a
    // record button but muted for a microphone.
    void buttonWithType(STBType type, STBState state);
    void setEvent(STBEvent event, bool emitClick);
    STBType buttonType() const { return m_type; }
    STBState buttonState() const { return m_state; }
    STBEvent currentEvent() const { return m_event; }

    void updateParticipantsNumber(unsigned int number);
    void updateNumber(unsigned int number);
    void updatePeak(float peak);

    void addTitleWithEvent(QString text, int event, bool asMask);
    void addTitleColorWithEvent(QString text, int event, bool asMask);
    void addIconWithEvent(QString text, int event, bool asMask);

    // Takes an int, not an STBEvent, so that kAllEvents can be asked for as well.
    QString titleFor(int event) const { return _titleWithEvent(event); }
    QString titleColorFor(int event) const { return _titleColorWithEvent(event); }
    QString iconFor(int event) const { return _iconUrlWithEvent(event); }
    QString shownTitle() const;
    QString shownIcon() const { return m_shownIcon; }
    QLabel* iconLabel() const { return m_ui->iconWidget; }
    EllipseWave* wave() const { return m_wave; }
    ShareReminder* badge() const { return m_badge; }

signals:
    // Carries type and state, so one slot can serve several buttons without looking up the sender.
    void click(STBType type, STBState state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // This is the QEvent form of the handler; a Qt whose enterEvent takes a QEnterEvent would
    // reject the override at compile time.
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _addTitleWithEvent(const QString& text, int event);
    void _addTitleColorWithEvent(const QString& text, int event);
    void _addIconWithEvent(const QString& text, int event);
    QString _titleWithEvent(int event) const;
    QString _titleColorWithEvent(int event) const;
    QString _iconUrlWithEvent(int event) const;
    void _addIcons(const QString& normal, const QString& hover, const QString& pressed, const QString& disabled);
    void _updateButtonContent(STBEvent event);
    void _setWaveShown(bool shown);
    EllipseWave* _fetchWave();
    void _placeBadge();

    // Has no default value, unlike the other pointers, and iconLabel() follows it unchecked, so
    // the constructor must set it.
    Ui_ShareToolbarButton* m_ui;
    STBType m_type = STBTypeNone;
    STBEvent m_event = STBEventNormal;
    STBState m_state = 0;
    // The int key leaves room for kAllEvents: 4 is one past STBEventDisabled, 3, and so cannot
    // clash with a real event.
    QMap<int, QString> m_titles;
    QMap<int, QString> m_colours;
    QMap<int, QString> m_icons;
    // wave() and badge() return their pointers as they are, so a caller gets null as long as none
    // has been made.
    EllipseWave* m_wave = nullptr;
    ShareReminder* m_badge = nullptr;
    unsigned int m_participants = 0;
    bool m_iconSizeFixed = false;
    QString m_shownIcon;
};
