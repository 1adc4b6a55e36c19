#pragma once

#include <QPixmap>
#include <QWidget>

// The translucent text repeated along a shared-content tile's diagonal.
class WaterMark : public QWidget
{
    Q_OBJECT

public:
    explicit WaterMark(QWidget* parent = nullptr);

    void setWaterMask(const QString& text);
    QString waterMask() const { return m_text; }
    void setFixOffsetMask(bool fixed);
    bool fixOffsetMask() const { return m_fixedOffset; }
    void setVisible(bool visible) override;
    void displayWaterMark(unsigned short w, unsigned short h, QString text);
    QPixmap CreateWatermarkBg(unsigned short w, unsigned short h, QString text);

    // Where the text starts along the diagonal, and the widest leading part
    // drawn before that start, for a widget of w x h.
    static int startOffset(int w, int h);
    static int splitLimit(int w, int h);
    // The longest prefix of `text` no wider than `limit`, and the rest.
    static void splitText(const QFontMetrics& metrics, const QString& text, int limit, QString* head, QString* tail);
    static QFont waterMarkFont();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_fixedOffset = false;
    QPixmap m_picture;
    // m_picture scaled to the widget in device pixels, and that size.
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
};
