#pragma once

#include <QWidget>

class QLabel;

// One row of the content-tool menu: a section title, or an item with a check
// mark. Any mouse press reports the row's section and index.
class ContentToolMenuItem : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 20;

    ContentToolMenuItem(QWidget* parent, bool sectionTitle, bool bright);

    void setTitleText(const QString& text);
    QString titleText() const;
    void setSectionIndex(int section, int index);
    int section() const { return m_section; }
    int index() const { return m_index; }
    // Nothing for a section title.
    void setChecked(bool checked);
    bool isChecked() const;

signals:
    void sigClicked(int section, int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_check = nullptr;
    int m_section = 0;
    int m_index = 0;
};
