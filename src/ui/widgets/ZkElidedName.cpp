/*
 * Keeps a label's name shortened to the space left between fixed words. The first call for a label
 * attaches a helper object to it, and later calls only replace the texts. The helper then watches
 * the label's events and rebuilds the text whenever its visibility, size, font or style changes.
 */
#include "ui/widgets/ZkElidedName.h"

#include "app/ZkPeerText.h"

#include <QEvent>
#include <QLabel>

void ZkElidedName::show(QLabel* label, const QString& name, const QString& before, const QString& after)
{
    // The helper is a direct child of the label, so it is found again here and is destroyed with
    // the label.
    auto* elided = label->findChild<ZkElidedName*>(QString(), Qt::FindDirectChildrenOnly);
    if (!elided)
        elided = new ZkElidedName(label);
    elided->m_name = name;
    elided->m_before = before;
    elided->m_after = after;
    elided->_apply();
}

ZkElidedName::ZkElidedName(QLabel* label) : QObject(label), m_label(label)
{
    // Plain text makes markup inside a name appear literally instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    QSizePolicy policy = label->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    label->installEventFilter(this);
}

bool ZkElidedName::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        _apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ZkElidedName::_apply()
{
    // Before it is laid out and shown the label's width means nothing: the
    // whole name waits there, and asks for no room.
    if (!m_label->isVisible()) {
        m_label->setText(m_before + ZkPeerText::name(m_name) + m_after);
        return;
    }
    const QFontMetrics metrics = m_label->fontMetrics();
    // The default indent is -1 and counts as 0. With 200 pixels of contents, no margin and 50
    // pixels of fixed words, the name gets 150; fixed words wider than the label would give a
    // negative room, hence the clamp below.
    const int room = m_label->contentsRect().width() - 2 * m_label->margin() - qMax(m_label->indent(), 0) -
                     metrics.horizontalAdvance(m_before + m_after);
    m_label->setText(m_before + ZkPeerText::elidedName(metrics, m_name, qMax(room, 0)) + m_after);
}
