#include "ui/widgets/ZkElidedName.h"

#include "app/ZkPeerText.h"

#include <QEvent>
#include <QLabel>

void ZkElidedName::show(QLabel* label, const QString& name, const QString& before, const QString& after)
{
    auto* elided = label->findChild<ZkElidedName*>(QString(), Qt::FindDirectChildrenOnly);
    if (!elided)
        elided = new ZkElidedName(label);
    elided->m_name = name;
    elided->m_before = before;
    elided->m_after = after;
    label->setToolTip(toolTipOf(name));
    elided->_apply();
}

QString ZkElidedName::toolTipOf(const QString& name)
{
    if (name.isEmpty())
        return QString();
    // A tool tip wraps only where the text may break: a run without a space
    // would make it as wide as the run, far past the screen. A zero-width
    // space after every few characters of such a run lets it wrap there.
    constexpr int kRunChars = 24;
    const QString shown = ZkPeerText::name(name);
    QString wrappable;
    wrappable.reserve(shown.size() + shown.size() / kRunChars);
    int run = 0;
    for (const QChar c : shown) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kRunChars && !c.isLowSurrogate()) {
            wrappable += QChar(0x200B);
            run = 1;
        }
        wrappable += c;
    }
    return QStringLiteral("<p>%1</p>").arg(wrappable.toHtmlEscaped());
}

ZkElidedName::ZkElidedName(QLabel* label) : QObject(label), m_label(label)
{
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
    const int room = m_label->contentsRect().width() - 2 * m_label->margin() - qMax(m_label->indent(), 0) -
                     metrics.horizontalAdvance(m_before + m_after);
    m_label->setText(m_before + ZkPeerText::elidedName(metrics, m_name, qMax(room, 0)) + m_after);
}
