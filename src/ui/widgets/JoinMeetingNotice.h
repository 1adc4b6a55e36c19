#pragma once

#include <QWidget>

class QFrame;
class QLabel;

enum NoticeIconStyle {
    NoticeIconWarning = 0,
    NoticeIconSuccess = 1,
    NoticeIconDisabledFunction = 2,
};

enum NoticeTextColor {
    NoticeTextGrey = 0,
    NoticeTextRed = 1,
};

// A notice with an icon that the caller places and shows; it hides itself
// three seconds after each show.
class JoinMeetingNotice : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kVisibleMs = 3000;

    explicit JoinMeetingNotice(QWidget* parent = nullptr);

    void setNoticeTitle(const QString& text, bool warning);
    void setNoticeTitle(const QString& text);
    void setNotice(const QString& text, NoticeIconStyle icon, NoticeTextColor color);

    QLabel* titleLabel() const { return m_title; }
    QLabel* iconLabel() const { return m_icon; }
    // The path of the icon shown, empty when none.
    QString iconPath() const { return m_iconPath; }
    // Whether a hide is still pending from a show.
    bool isHideTimerActive() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _setIcon(const QString& path);

    QFrame* m_frame = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QString m_iconPath;
};
