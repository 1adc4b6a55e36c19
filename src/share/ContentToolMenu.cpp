/*
 * Shows a small dark panel of titled sections, with rows that a delegate describes. setDelegate
 * reads the counts and titles once and creates the row widgets; later changes in the delegate's
 * answers do not reach them. Clicks travel from a row's signal to the delegate, and a click on an
 * item also moves the check mark within its section. m_items holds the item rows by section for
 * marking, while m_rows also holds titles and separators.
 */
#include "share/ContentToolMenu.h"

#include "share/ContentToolMenuDelegate.h"
#include "share/ContentToolMenuItem.h"

#include <QPainter>
#include <QVBoxLayout>

ContentToolMenu::ContentToolMenu(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ContentToolMenu"));
    resize(248, 359);
    setWindowTitle(tr("Form"));
    setStyleSheet(QStringLiteral("#container_widget{background-color:rgba(36,41,54,0.9);border-radius:3px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 5, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("container_widget"));
    m_container->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(m_container);
    setFixedSize(140, 220);
    m_rowsLayout = new QVBoxLayout(m_container);
    m_rowsLayout->setContentsMargins(12, 8, 0, 12);
    m_rowsLayout->setSpacing(0);
}

void ContentToolMenu::setDelegate(ContentToolMenuDelegate* delegate)
{
    m_delegate = delegate;
    if (!delegate)
        return;
    const int sections = delegate->numberOfSections();
    m_dimsFirstSection = delegate->dimsFirstSectionTitle();
    for (int s = 0; s < sections; ++s) {
        // The third argument asks for bright text, so only the title of section 0 can be dimmed.
        auto* title = new ContentToolMenuItem(this, true, !(s == 0 && m_dimsFirstSection));
        // A title reports index 0, the same pair as the first item of its section, but a click on
        // it moves no check mark.
        title->setSectionIndex(s, 0);
        title->setTitleText(delegate->titleForSection(s));
        // Adding a row to this layout also makes m_container its parent, which then deletes it.
        m_rowsLayout->addWidget(title);
        m_rows.append(title);
        connect(title, &ContentToolMenuItem::sigClicked, this, [this](int section, int index) {
            // The delegate is looked up at click time: after setDelegate(nullptr) the rows remain
            // but reach no delegate.
            if (m_delegate)
                m_delegate->didSelectItem(section, index);
        });
        QList<ContentToolMenuItem*> items;
        const int count = delegate->numberOfItemsInSection(s);
        for (int j = 0; j < count; ++j) {
            auto* item = new ContentToolMenuItem(this, false, true);
            item->setSectionIndex(s, j);
            item->setTitleText(delegate->titleForItem(s, j));
            m_rowsLayout->addWidget(item);
            m_rows.append(item);
            connect(item, &ContentToolMenuItem::sigClicked, this,
                    [this, item](int section, int index) { _onItemClicked(item, section, index); });
            items.append(item);
        }
        m_items.insert(s, items);
        // For section 1 an answer of 1 adds a line below it, while -1 or 0 adds none.
        if (delegate->separatorIndexForSection(s) == s) {
            auto* separator = new QWidget(this);
            separator->setFixedHeight(1);
            separator->setAttribute(Qt::WA_StyledBackground);
            separator->setStyleSheet(QStringLiteral("QWidget{background:rgba(255,255,255,0.3)}"));
            m_rowsLayout->addWidget(separator);
            m_rows.append(separator);
        }
    }
}

void ContentToolMenu::_onItemClicked(ContentToolMenuItem* clicked, int section, int index)
{
    // The delegate is told first, while the old check mark is still in place.
    if (m_delegate)
        m_delegate->didSelectItem(section, index);
    for (ContentToolMenuItem* item : m_items.value(section))
        item->setChecked(false);
    clicked->setChecked(true);
}

void ContentToolMenu::setChecked(int section, int index)
{
    // Other marks in the section stay as they are, unlike after a click. at() needs an index
    // within the list.
    m_items.value(section).at(index)->setChecked(true);
}

void ContentToolMenu::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Alpha 229 of 255 is about 0.9, which matches the container's style sheet colour.
    painter.setBrush(QColor(36, 41, 54, 229));
    const int y = m_container->y();
    // The layout's top margin of 5 puts the container at y = 5, so the arrow's tip lies at y = 1,
    // inside the free strip.
    const QPointF arrow[3] = {QPointF(20, y), QPointF(22, y - 4), QPointF(25, y)};
    painter.drawPolygon(arrow, 3);
}
