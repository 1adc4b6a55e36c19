/*
 * Shows a media name as a row of fixed size with a clear button, coloured by state. _applyState
 * sets the look for the constructor, for updateItemState and for the mouse handlers. The mouse
 * handlers change the look without touching m_state, so a selected row stays selected while the
 * pointer passes over it. Clearing is only reported, with the row itself as argument; removing it
 * is left to the receiver.
 */
#include "share/ZkPlayerMediaItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Starts without a parent, so whoever creates the row must place it in a parent or delete it.
ZkPlayerMediaItem::ZkPlayerMediaItem(QString name)
    : QWidget(nullptr)
    , m_name(std::move(name))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShareMediaItem"));
    m_containerLayout = new QHBoxLayout(this);
    m_containerLayout->setObjectName(QStringLiteral("containerHorizontalLayout"));
    m_containerLayout->setSpacing(0);
    m_containerLayout->setContentsMargins(0, 0, 0, 0);
    m_contentWidget = new QWidget(this);
    m_contentWidget->setObjectName(QStringLiteral("contentWidget"));
    m_containerLayout->addWidget(m_contentWidget);
    m_contentLayout = new QHBoxLayout(m_contentWidget);
    m_contentLayout->setObjectName(QStringLiteral("contentHorizontalLayout"));
    m_contentLayout->setSpacing(4);
    m_contentLayout->setContentsMargins(16, 0, 8, 0);
    m_titleLabel = new QLabel(m_contentWidget);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // A file name is shown as it is, never as markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_contentLayout->addWidget(m_titleLabel);
    m_clearBtn = new QPushButton(m_contentWidget);
    m_clearBtn->setObjectName(QStringLiteral("clearBtn"));
    m_clearBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_clearBtn->setFixedSize(16, 36);
    m_clearBtn->setFlat(true);
    m_clearBtn->setIconSize(QSize(14, 14));
    m_clearBtn->setStyleSheet(QStringLiteral(
        "QPushButton{\n\timage: url(:/icons/clear_normal.png);\n border: 0px;\n}\n\n"
        "QPushButton:hover{\n\timage: url(:/icons/clear_hover.png);\n border: 0px;\n}\n\n"
        "QPushButton:pressed{\n\timage: url(:/icons/clear_click.png);\n border: 0px;\n}"));
    m_contentLayout->addWidget(m_clearBtn);

    // Of the 220, margins of 16 and 8 leave 196 for the title while the button is hidden; the
    // shown button takes 16 and the spacing 4, which leaves 176.
    setFixedSize(220, 36);
    // Safe before m_selectedText is filled, because only the Selected state reads that text.
    _applyState(Normal);
    m_titleLabel->setText(m_name);
    m_selectedText = tr("· ") + m_name;
    m_clearBtn->hide();
    // Connects on_clearBtn_pressed through the object name clearBtn, so the button must already
    // exist and be named. Renaming either one breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

ZkPlayerMediaItem::~ZkPlayerMediaItem() = default;

void ZkPlayerMediaItem::updateItemState(ZkPlayerMediaItem::ItemState state)
{
    m_state = state;
    _applyState(state);
}

void ZkPlayerMediaItem::_applyState(int state)
{
    const char* colour = nullptr;
    const char* background = nullptr;
    int left = 16;
    switch (state) {
    case Normal:
        // Eight digits mean alpha first: e5 is 229 of 255, about 90 % opaque white.
        colour = "#e5ffffff";
        background = "#171a1e";
        break;
    case Hover:
        colour = "#cc53bbff";
        background = "#0affffff";
        break;
    case Selected:
        colour = "#53bbff";
        background = "#14ffffff";
        // Moves the text 4 pixels to the left when the name gains its leading dot.
        left = 12;
        break;
    default:
        // An unknown state keeps the present look, although updateItemState has already stored it.
        return;
    }
    // The spaces merely separate the declarations; %1 occurs twice and arg() fills both places.
    const QString gap(23, QLatin1Char(' '));
    m_titleLabel->setStyleSheet(QStringLiteral("font-size: 12px;%1color: %2;%1background-color: #00ffffff;")
                                    .arg(gap, QLatin1String(colour)));
    m_contentWidget->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(background)));
    // Reads the margins back so that only the left one changes.
    const QMargins margins = m_contentLayout->contentsMargins();
    m_contentLayout->setContentsMargins(left, margins.top(), margins.right(), margins.bottom());
    m_titleLabel->setText(state == Selected ? m_selectedText : m_name);
}

// Reacts to the press, not to the release, so dragging off the button does not cancel it.
void ZkPlayerMediaItem::on_clearBtn_pressed()
{
    emit deleteMedia(this);
}

void ZkPlayerMediaItem::enterEvent(QEvent* event)
{
    // A selected row keeps its colours under the pointer but still gets the clear button.
    if (m_state != Selected)
        _applyState(Hover);
    m_clearBtn->show();
    QWidget::enterEvent(event);
}

void ZkPlayerMediaItem::leaveEvent(QEvent* event)
{
    if (m_state != Selected)
        _applyState(Normal);
    m_clearBtn->hide();
    QWidget::leaveEvent(event);
}
