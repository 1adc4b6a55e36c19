/*
 * Centres a title and a line of description vertically and styles them from a sheet in the
 * resources. All the work is done in the constructor; later changes go through the two label
 * accessors.
 */
#include "share/SuspendWaitRoomWidget.h"

#include <QFile>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

SuspendWaitRoomWidget::SuspendWaitRoomWidget(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_description(new QLabel(this))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SuspendWaitRoomWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(12);
    // This spacer and its twin at the end expand equally, which keeps the two labels in the middle
    // at any height.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_title->setObjectName(QStringLiteral("title_label"));
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    m_description->setObjectName(QStringLiteral("des_label"));
    m_description->setFixedHeight(18);
    layout->addWidget(m_description, 0, Qt::AlignHCenter);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_title->setText(tr("等待入会"));
    m_description->setText(tr("主持人稍后邀请您入会"));
    // A QWidget subclass without its own paintEvent draws a style sheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    QFile file(QStringLiteral(":/stylesheet/style_SuspendWaitRoomWidget.qss"));
    // If the file cannot be opened the widget stays without a sheet of its own. The byte array
    // lives until the end of the statement, so the pointer passed to tr stays valid during the
    // call.
    setStyleSheet(file.open(QIODevice::ReadOnly) ? tr(file.readAll().constData()) : QString());
}
