/*
 * Lays out a fixed-size row by hand, with a title label and, for items only, a check mark that
 * starts hidden. The mark's own visibility is the checked state, so no separate flag has to be
 * kept in step.
 */
#include "share/ContentToolMenuItem.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

ContentToolMenuItem::ContentToolMenuItem(QWidget* parent, bool sectionTitle, bool bright) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel{font-weight: 23; font-size: 12px; font-family: \"Microsoft YaHei\"; "
                                          "color: %1;}")
                               .arg(bright ? QStringLiteral("rgba(255,255,255,0.8)")
                                           : QStringLiteral("rgba(255,255,255,0.4)")));
    m_title->setGeometry(0, 0, kWidth, kHeight);
    // For a section title m_check stays null, which setChecked and isChecked test for.
    if (!sectionTitle) {
        m_check = new QLabel(this);
        m_check->setObjectName(QStringLiteral("check_mark"));
        m_check->setFixedSize(12, 12);
        m_check->setScaledContents(true);
        m_check->setPixmap(QPixmap(QStringLiteral(":/res/meeting/icon_contentMenuSelected.png")));
        // Centred vertically: (20 - 12) / 2 = 4.
        m_check->move(0, (kHeight - 12) / 2);
        m_check->hide();
        // The title starts at 16, leaving a gap of 4 after the 12 wide mark, and keeps 140 - 16 =
        // 124.
        m_title->setGeometry(16, 0, kWidth - 16, kHeight);
    }
}

void ContentToolMenuItem::setTitleText(const QString& text)
{
    m_title->setText(text);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString ContentToolMenuItem::titleText() const
{
    return m_title->text();
}

void ContentToolMenuItem::setSectionIndex(int section, int index)
{
    m_section = section;
    m_index = index;
}

void ContentToolMenuItem::setChecked(bool checked)
{
    if (m_check)
        m_check->setVisible(checked);
}

bool ContentToolMenuItem::isChecked() const
{
    // isHidden() reads the mark's own setting; isVisible() would also be false whenever the menu
    // is not on screen.
    return m_check && !m_check->isHidden();
}

void ContentToolMenuItem::mousePressEvent(QMouseEvent* event)
{
    // An accepted press does not travel on to the parent widget.
    event->accept();
    emit sigClicked(m_section, m_index);
}
