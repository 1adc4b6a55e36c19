/*
 * Builds the context menu once, then adjusts it as needed: the texts on a language change, the
 * Copy state just before the menu opens. Both actions work on QLabel's own selection, so the owner
 * must make the text selectable through its interaction flags.
 */
#include "ui/widgets/BaseLabel.h"

#include "app/ZkApplicationObserver.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

BaseLabel::BaseLabel(QWidget* parent) : QLabel(parent), m_menu(new QMenu)
{
    // Safe form: the invitation text holds topics and names other people chose;
    // read as markup, they could carry links and pictures into the dialog.
    setTextFormat(Qt::PlainText);
    // Created without a text; _retranslate() at the end of the constructor fills in both.
    m_copyAction = m_menu->addAction(QString());
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_copyAction->setShortcutContext(Qt::ApplicationShortcut);
    m_copyAction->setShortcutVisibleInContextMenu(true);
    m_menu->addSeparator();
    m_selectAllAction = m_menu->addAction(QString());
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    m_selectAllAction->setShortcutContext(Qt::ApplicationShortcut);
    m_selectAllAction->setShortcutVisibleInContextMenu(true);
    connect(m_copyAction, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(selectedText()); });
    connect(m_selectAllAction, &QAction::triggered, this, [this] { setSelection(0, text().length()); });
    _retranslate();
}

BaseLabel::~BaseLabel()
{
    // The menu was created without a parent, so nothing else deletes it; its actions go with it.
    delete m_menu;
}

void BaseLabel::_retranslate()
{
    // Accepts the hyphen and the underscore spelling; a language that is neither en-US nor zh-CN
    // gets the traditional Chinese texts.
    const QString language = ZkApplicationObserver::instance()->currentLanguage();
    if (language == QLatin1String("en-US") || language == QLatin1String("en_US")) {
        m_copyAction->setText(QStringLiteral("Copy\tCtrl+C"));
        m_selectAllAction->setText(QStringLiteral("Select All\tCtrl+A"));
    } else if (language == QLatin1String("zh-CN") || language == QLatin1String("zh_CN")) {
        m_copyAction->setText(QStringLiteral("复制\tCtrl+C"));
        m_selectAllAction->setText(QStringLiteral("选择全部\tCtrl+A"));
    } else {
        m_copyAction->setText(QStringLiteral("複製\tCtrl+C"));
        m_selectAllAction->setText(QStringLiteral("選擇全部\tCtrl+A"));
    }
}

void BaseLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // Copy is greyed out without a selection, so the menu cannot overwrite the clipboard with an
    // empty string.
    m_copyAction->setEnabled(hasSelectedText());
    m_menu->exec(event->globalPos());
}

void BaseLabel::changeEvent(QEvent* event)
{
    // These texts do not come from tr(), so the observer must already report the new language when
    // this event arrives.
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    QLabel::changeEvent(event);
}
