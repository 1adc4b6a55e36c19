/*
 * Builds a framed list inside a translucent widget and turns a press on an entry into
 * listClicked() with its row. The strings are copied into the list during construction; later
 * changes go through list().
 */
#include "ui/widgets/BasePullWidget.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QListWidget>
#include <QVBoxLayout>

// The items pointer is read only here and not kept, so the caller may free it afterwards; null
// gives an empty list.
BasePullWidget::BasePullWidget(QWidget* parent, QList<QString>* items) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BasePullWidget"));
    resize(400, 300);
    setWindowTitle(tr("Form"));

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    // Leaves a strip around the frame where its shadow can be drawn.
    outer->setContentsMargins(2, 2, 2, 2);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setStyleSheet(QStringLiteral("border:none"));
    outer->addWidget(m_frame);
    auto* inner = new QVBoxLayout(m_frame);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);

    m_list = new QListWidget(m_frame);
    // Hides the bar only; a longer list still scrolls by wheel or keyboard.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral(
        "QListView{font:23 12px;color:rgba(57,57,70,0.6);border-radius:3px;border: 1px solid #D8D8D8;} "
        "QListWidget::Item {height: 32px;} "
        "QListWidget::item:hover,QListWidget::item:selected{background:#ECEFF5}"));
    if (items) {
        for (const QString& item : qAsConst(*items))
            m_list->addItem(item);
    }
    inner->addWidget(m_list);
    m_list->show();
    // pressed fires as the mouse button goes down, before a release; rows count from 0.
    connect(m_list, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) { emit listClicked(index.row()); });

    // Without this, a top-level widget would paint its background behind the shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(m_frame);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(5);
    // Alpha 76 of 255 makes the black about 30% opaque.
    shadow->setColor(QColor(0, 0, 0, 76));
    m_frame->setGraphicsEffect(shadow);
}
