/*
 * Builds an information box with a single accept button and later compares the clicked button with
 * it, so ask only after the box was dismissed.
 */
#include "ui/framework/ZkUpdatedClientNotice.h"

#include <QAbstractButton>
#include <QPushButton>

ZkUpdatedClientNotice::ZkUpdatedClientNotice(QWidget* parent)
    : QMessageBox(parent)
{
    setObjectName(QStringLiteral("ZkUpdatedClientNotice"));
    setIcon(QMessageBox::Information);
    setWindowTitle(tr("客户端版本已变更"));
    setTextFormat(Qt::PlainText);
    // Said of an upgrade and a downgrade alike.
    setText(tr("客户端版本已变更，请重新启动后继续使用"));
    m_restart = addButton(tr("重新启动"), QMessageBox::AcceptRole);
    // The cast holds because addButton() with a text creates a QPushButton.
    setDefaultButton(static_cast<QPushButton*>(m_restart));
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

bool ZkUpdatedClientNotice::restartChosen() const
{
    return clickedButton() == m_restart;
}
