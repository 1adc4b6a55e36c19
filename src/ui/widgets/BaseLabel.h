#pragma once

#include <QLabel>

class QAction;
class QMenu;

// A label with a right-click menu of Copy and Select All in the client's language.
class BaseLabel : public QLabel
{
public:
    explicit BaseLabel(QWidget* parent = nullptr);
    ~BaseLabel() override;

    QAction* copyAction() const { return m_copyAction; }
    QAction* selectAllAction() const { return m_selectAllAction; }
    QMenu* menu() const { return m_menu; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();

    QMenu* m_menu = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_selectAllAction = nullptr;
};
