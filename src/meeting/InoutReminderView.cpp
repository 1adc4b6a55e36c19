/*
 * Shows a small panel of join and leave lines that folds down to its button and hides itself after
 * a quiet time. loadInoutData puts each line into m_lines and into the label of the same index,
 * then refreshReminder draws the panel by m_expanded and restarts the one timer. A click on the
 * button and a show event restart that timer too; its timeout hides the panel and empties the
 * list.
 */
#include "meeting/InoutReminderView.h"

#include "app/ZkPeerText.h"
#include "ui_InoutReminderView.h"

#include "app/ZkTools.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {
// Must match the number of rows and labels in _row and _label, which do not check their index.
constexpr int kInoutMaxLines = 4;
constexpr int kInoutHideMs = 10000;
} // namespace

InoutReminderView::InoutReminderView(QWidget* parent)
    : BaseWidget(parent, false, false)
    , m_ui(new Ui::InoutReminderView)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    m_ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_inoutReminderView.qss")));
    connect(m_ui->bt_showHide, &QPushButton::clicked, this, &InoutReminderView::showHideAction);
    // Hidden rows keep their space in the layout, so the panel does not shift with the number of
    // lines. _buildLine also reads the width of a row that may still be hidden.
    for (QWidget* widget : {m_ui->widget_inout, m_ui->widget_1, m_ui->widget_2, m_ui->widget_3, m_ui->widget_4}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // Only the look is folded; m_expanded stays true, so the first reminder opens the panel.
    // refreshReminder would not do here, as it uses m_timer, which is still null.
    _collapsedLook();
    m_timer = new QTimer(this);
    m_timer->setInterval(kInoutHideMs);
    connect(m_timer, &QTimer::timeout, this, &InoutReminderView::onInoutTimerEvent);
}

InoutReminderView::~InoutReminderView()
{
    delete m_ui;
}

QWidget* InoutReminderView::_row(int index) const
{
    QWidget* rows[] = {m_ui->widget_1, m_ui->widget_2, m_ui->widget_3, m_ui->widget_4};
    return rows[index];
}

QLabel* InoutReminderView::_label(int index) const
{
    QLabel* labels[] = {m_ui->lb_1, m_ui->lb_2, m_ui->lb_3, m_ui->lb_4};
    return labels[index];
}

void InoutReminderView::loadInoutData(const QString& name, const QString& kind)
{
    // Only the exact text "out" means leaving; any other kind counts as joining.
    const QString suffix = kind == QLatin1String("out") ? tr(" 离开了会议") : tr(" 加入了会议");
    // With lines A, B, C, D the list drops A, labels 0 to 2 are rewritten with B, C, D, and the
    // new line goes to row 3.
    if (m_lines.size() >= kInoutMaxLines) {
        m_lines.removeFirst();
        for (int i = 0; i < kInoutMaxLines - 1; ++i) {
            _label(i)->setFixedWidth(m_lines.at(i).width);
            _label(i)->setText(m_lines.at(i).text);
        }
    }
    // Read before _buildLine appends, so the size is the index of the first unused row.
    const int row = m_lines.size();
    _buildLine(_row(row), _label(row), name, suffix);
    refreshReminder();
}

void InoutReminderView::_buildLine(QWidget* row, QLabel* label, const QString& name, const QString& suffix)
{
    const QFontMetrics metrics = label->fontMetrics();
    const int pad = metrics.lineSpacing() + 10;
    // The name gets what the suffix and padding leave over: a row of 300, a suffix of 80 and a
    // line spacing of 20 give a pad of 30 and 190 for the name.
    const int available = row->width() - ZkTools::horizontalAdvance(metrics, suffix) - pad;
    // Safe form: the line is rich text; the name goes in escaped, and isolated
    // so that a right-to-left name cannot reorder the suffix.
    const QString elided = ZkPeerText::isolate(ZkPeerText::elidedName(metrics, name, available));
    InoutReminder line;
    // Measured on the plain text, because the tags and escapes in line.text take no room on
    // screen.
    line.width = pad + ZkTools::horizontalAdvance(metrics, elided + suffix);
    line.text = QStringLiteral("<font style = 'color:#92BFFF;'>%1</font>").arg(elided.toHtmlEscaped()) +
                suffix.toHtmlEscaped();
    label->setTextFormat(Qt::RichText);
    label->setFixedWidth(line.width);
    label->setText(line.text);
    m_lines.append(line);
}

void InoutReminderView::refreshReminder()
{
    if (m_expanded) {
        m_ui->bt_showHide->setFixedSize(66, 32);
        m_ui->bt_showHide->setText(tr("隐藏"));
        m_ui->bt_showHide->setIcon(QIcon(QStringLiteral(":/res/meeting/inoutHideIcon.png")));
        m_ui->bt_showHide->setStyleSheet(QStringLiteral(
            "#bt_showHide{qproperty-iconSize: 18px 12px;border-top-left-radius: 3px;border-bottom-left-radius: "
            "3px;border-top-right-radius: 16px;;border-bottom-right-radius: 16px;}"));
        for (int i = 0; i < kInoutMaxLines; ++i)
            _row(i)->hide();
        for (int i = 0; i < m_lines.size(); ++i)
            _row(i)->show();
        m_ui->widget_inout->show();
        m_ui->verticalLayout->setContentsMargins(6, 0, 0, 0);
    } else {
        // Lines that arrive while folded are already in their labels, so unfolding has nothing to
        // rebuild.
        _collapsedLook();
    }
    m_timer->stop();
    // Starts the timer even while the panel is hidden; loadInoutData does not call show(), so that
    // is up to its caller.
    m_timer->start(kInoutHideMs);
}

void InoutReminderView::_collapsedLook()
{
    m_ui->bt_showHide->setFixedSize(26, 32);
    m_ui->bt_showHide->setText(QString());
    m_ui->bt_showHide->setIcon(QIcon(QStringLiteral(":/res/meeting/inoutShowIcon.png")));
    m_ui->bt_showHide->setStyleSheet(QStringLiteral(
        "#bt_showHide{qproperty-iconSize: 12px 12px;border-top-left-radius: 0px;border-bottom-left-radius: "
        "0px;border-top-right-radius: 16px;;border-bottom-right-radius: 16px;}"));
    for (int i = 0; i < kInoutMaxLines; ++i)
        _row(i)->hide();
    m_ui->widget_inout->hide();
    m_ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
}

void InoutReminderView::showHideAction()
{
    // Flipped first because refreshReminder reads it; the signal then carries the new state.
    m_expanded = !m_expanded;
    refreshReminder();
    emit sigShowHideAction(m_expanded);
}

void InoutReminderView::reset()
{
    // m_expanded is left as it was, so the next refreshReminder opens or folds the panel as last
    // chosen. Old label texts stay in the hidden rows until loadInoutData overwrites them.
    _collapsedLook();
    m_lines.clear();
    m_timer->stop();
}

void InoutReminderView::onInoutTimerEvent()
{
    // Hidden before reset, so the folding is not seen. The timer is a repeating one and runs on
    // until reset stops it.
    hide();
    reset();
}

void InoutReminderView::showEvent(QShowEvent* event)
{
    BaseWidget::showEvent(event);
    m_timer->stop();
    m_timer->start(kInoutHideMs);
}

void InoutReminderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    // The meeting window's own double click works over the reminders too.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The event queue takes ownership of the new event, so it is not deleted here. The position is
    // mapped because the parent reads it in its own coordinates: a click at (5, 6) in a panel at
    // (20, 100) arrives as (25, 106).
    QCoreApplication::postEvent(parent, new QMouseEvent(event->type(), mapTo(parent, event->pos()), event->button(),
                                                        event->buttons(), event->modifiers()));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void InoutReminderView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This sets again the texts defined in the form, so the labels are cleared after it, not
        // before.
        m_ui->retranslateUi(this);
        for (int i = 0; i < kInoutMaxLines; ++i)
            _label(i)->clear();
    }
    BaseWidget::changeEvent(event);
}
