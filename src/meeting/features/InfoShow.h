#pragma once

#include "meeting/features/MeetingInfo.h"

#include <QPainterPath>
#include <QWidget>

class Ui_info_show;

// The speech bubble under the meeting-information button: the meeting's name,
// number, password and join link, with copy buttons for the number and link.
class InfoShow : public QWidget
{
    Q_OBJECT

public:
    explicit InfoShow(QWidget* parent);
    ~InfoShow() override;

    void setMeetingInfo(const MeetingInfo& info);
    MeetingInfo meetingInfo() const { return m_info; }
    void setLinkVisible(bool visible);
    void setOffest(int offset) { m_offset = offset; }

signals:
    void sigCopyFinished(const QString& content, const QString& type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pushButton_CopyNum_pressed();
    void on_pushButton_Copylink_pressed();

private:
    // The link as shown and copied: a final link unchanged, another with the
    // customer key.
    QString copiedLink() const;
    bool _linkRowAllowed() const;
    void _copied(const QString& text, const QString& toast, const QString& type);
    QPainterPath _bubble() const;

    Ui_info_show* m_ui = nullptr;
    MeetingInfo m_info;
    int m_arrowX = 0;
    QSize m_largest;
    QSize m_smallest;
    bool m_linkVisible = true;
    int m_offset = 0;
};
