#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

class ContentToolMenuDelegate;
class ContentToolMenuItem;
class QVBoxLayout;

// A sectioned menu of content tools built from a delegate; one item per
// section carries a check mark. No window places it yet.
class ContentToolMenu : public QWidget
{
    Q_OBJECT

public:
    explicit ContentToolMenu(QWidget* parent);

    // Builds the rows from `delegate` after any earlier ones; null builds
    // nothing. The delegate is not owned.
    void setDelegate(ContentToolMenuDelegate* delegate);
    // Marks item `index` of `section`, which must name an item row.
    void setChecked(int section, int index);
    // The item rows of a section (no title), for tests and callers.
    QList<ContentToolMenuItem*> itemsOfSection(int section) const { return m_items.value(section); }
    // Every row in order: titles, items and separators.
    QList<QWidget*> rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _onItemClicked(ContentToolMenuItem* clicked, int section, int index);

    QWidget* m_container = nullptr;
    ContentToolMenuDelegate* m_delegate = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QMap<int, QList<ContentToolMenuItem*>> m_items;
    QList<QWidget*> m_rows;
    bool m_dimsFirstSection = false;
};
