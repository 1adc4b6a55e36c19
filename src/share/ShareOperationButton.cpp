/*
 * Implements a flat button with an icon and a title whose look and meaning both come from one
 * operation type. updateOperationType first stores the type with its title, icon path and rounded
 * corner, then _update puts title and icon on the labels and fits the width. A mouse press asks
 * the delegate, if there is one, emits the type that was shown, and then swaps pause and resume.
 * Until updateOperationType is first called, the title and the icon are empty.
 */
#include "share/ShareOperationButton.h"

#include "ui/framework/ZkHDPIScaling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

void Ui_ShareOperationButton::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ShareOperationButton"));
    form->resize(112, 28);
    form->setMinimumSize(112, 28);
    // 16777215 is Qt's QWIDGETSIZE_MAX, meaning no upper limit on the width; the height is held at
    // 28.
    form->setMaximumSize(16777215, 28);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    form->setWindowTitle(QStringLiteral("Form"));
    form->setStyleSheet(QStringLiteral("#contentWidget {\nbackground-color: #FF6666;\n}\n\n"
                                       "#contentWidget:hover {\nbackground-color: #E23736;\n}\n\n"
                                       "QLabel{\nfont-size:12px;\nfont-weight:400;\ncolor:  rgba(255, 255, 255, 0.9);\n}"));
    horizontalLayout = new QHBoxLayout(form);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    contentWidget = new QWidget(form);
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    contentWidget->setAttribute(Qt::WA_StyledBackground);
    horizontalLayout_2 = new QHBoxLayout(contentWidget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(12);
    horizontalLayout_2->setContentsMargins(22, 5, 20, 5);
    iconWidget = new QWidget(contentWidget);
    iconWidget->setObjectName(QStringLiteral("iconWidget"));
    iconWidget->setFixedSize(10, 18);
    verticalLayout = new QVBoxLayout(iconWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 4, 0, 4);
    iconLabel = new QLabel(iconWidget);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setFixedSize(10, 10);
    verticalLayout->addWidget(iconLabel);
    titleLabel = new QLabel(contentWidget);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleLabel->setMinimumSize(48, 18);
    titleLabel->setMaximumSize(16777215, 18);
    horizontalLayout_2->addWidget(iconWidget);
    horizontalLayout_2->addWidget(titleLabel);
    horizontalLayout->addWidget(contentWidget);
}

ShareOperationButton::ShareOperationButton(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui_ShareOperationButton)
{
    qRegisterMetaType<OperationType>("OperationType");
    m_ui->setupUi(this);
    // Lets a pixmap of any resolution fill the small fixed-size icon label.
    m_ui->iconLabel->setScaledContents(true);
}

ShareOperationButton::~ShareOperationButton()
{
    delete m_ui;
}

// Keeps a single delegate: a second call replaces the first, and null removes it, after which
// presses go through unasked. The pointer is not owned, so the delegate must outlive the button or
// be removed first.
void ShareOperationButton::addDelegate(ShareOperationButtonClickResponseDelegate* delegate)
{
    m_delegate = delegate;
}

void ShareOperationButton::updateOperationType(OperationType type)
{
    // This must run before _update, which reads the title and icon path it stores.
    _buttonWithOpertionType(type);
    _update();
}

void ShareOperationButton::fixIconSize(const QString&, double)
{
    // The icon grows from 10 to 12 pixels on the first valid type and is left alone afterwards.
    // Neither argument is used.
    if (m_iconSizeFixed)
        return;
    m_iconSizeFixed = true;
    m_ui->iconWidget->setFixedWidth(12);
    m_ui->iconLabel->setFixedSize(12, 12);
}

void ShareOperationButton::_buttonWithOpertionType(OperationType type)
{
    m_type = type;
    QString corner;
    switch (type) {
    case OperationStop:
        m_title = tr("停止共享");
        m_iconPath = QStringLiteral(":/icons/stopShare.png");
        corner = QStringLiteral("\nborder-bottom-right-radius: 3px;");
        break;
    case OperationPause:
        m_title = tr("暂停共享");
        m_iconPath = QStringLiteral(":/icons/pauseShare.png");
        corner = QStringLiteral("\nborder-bottom-left-radius: 3px;");
        break;
    case OperationResume:
        m_title = tr("继续共享");
        m_iconPath = QStringLiteral(":/icons/resumeShare.png");
        corner = QStringLiteral("\nborder-bottom-left-radius: 3px;");
        break;
    default:
        // An unknown type is already stored in m_type here, but the title, icon and corner keep
        // their earlier values, and _update then shows those again.
        return;
    }
    // The corner is rounded only while the window manager composites; otherwise it stays square.
    // Stop rounds the bottom right, pause and resume the bottom left.
    if (ZkHDPIScaling::isWMCompositionEnable())
        m_ui->contentWidget->setStyleSheet(m_ui->contentWidget->styleSheet() + corner);
    fixIconSize(m_iconPath, 3.0);
}

void ShareOperationButton::_update()
{
    m_ui->iconLabel->setPixmap(QPixmap(m_iconPath));
    m_ui->titleLabel->setText(m_title);
    m_ui->titleLabel->ensurePolished();
    // The 67 pixels are the 22 and 20 side margins, the 12 pixel icon and the 12 pixel gap, 66 in
    // all, plus one to spare: a 48 pixel title gives a width of 115.
    setFixedWidth(m_ui->titleLabel->fontMetrics().boundingRect(m_title).width() + 67);
}

// Acts on the press, not the release, and for whichever mouse button was pressed. A refusal by the
// delegate stops both the signal and the swap.
void ShareOperationButton::mousePressEvent(QMouseEvent*)
{
    if (m_delegate && !m_delegate->didShareOperationButtonShouldBeClicked())
        return;
    // Copied before the signal because a slot may call updateOperationType and change m_type; the
    // swap below must go by what the user pressed. After a pause or resume the members are still
    // used, so a slot must not delete the button directly then.
    const OperationType shown = m_type;
    emit click(shown);
    if (shown == OperationPause)
        updateOperationType(OperationResume);
    else if (shown == OperationResume)
        updateOperationType(OperationPause);
}
