/*
 * Shows a caption about whose screen is being watched, next to a fixed-size tool button, and sizes
 * the whole tag to fit the text. setContentOwerName composes the caption, measures it with
 * advanceOf and shortens the name if the result is too wide. A change of language shows only after
 * the next call, because the caption is composed there.
 */
#include "share/ContentToolWidget.h"

#include "app/ZkApplicationObserver.h"
#include "app/ZkPeerText.h"
#include "app/ZkTools.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The button takes 44 of this, which leaves 48 around the text. A caption at the advance limit
// gives 264 + 92 = 356, exactly kMaxWidth.
constexpr int kPadding = 92;
constexpr int kMaxCaptionAdvance = 264;
// Far more than the caption holds: the name is cut from here down, one
// measurement a letter, so a very long name must not make that loop long.
constexpr int kMaxOwnerChars = 128;

int advanceOf(const QString& text)
{
    // The family and pixel size must match #title_label in the style sheet, or the measured widths
    // would not fit the drawn text.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    return ZkTools::horizontalAdvance(QFontMetrics(font), text);
}

} // namespace

ContentToolWidget::ContentToolWidget(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ContentToolWidget"));
    resize(400, 26);
    setWindowTitle(tr("Form"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title_label"));
    // Participants name themselves: their names are never markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(QStringLiteral("您正在观看苏棠的屏幕"));
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedSize(44, 26);
    layout->addWidget(m_button);
    setStyleSheet(QStringLiteral(
        "#title_label{border-bottom-left-radius: 6px; background: #3DBF69; font-weight: 23; font-size: 12px; "
        "font-family: \"Microsoft YaHei\"; color: #FFFFFF;}"
        "#pushButton{border-bottom-right-radius: 6px; border: none; background: #6B6B82; "
        "qproperty-icon: url(:/res/meeting/contentMenu.png);}"));
    connect(m_button, &QPushButton::clicked, this, &ContentToolWidget::sigtoolButtonClicked);
}

QString ContentToolWidget::caption() const
{
    return m_title->text();
}

void ContentToolWidget::setContentOwerName(const QString& name)
{
    const bool english =
        ZkApplicationObserver::instance()->currentLanguage().compare(QLatin1String("en_US"), Qt::CaseInsensitive) == 0;
    // In English the caption starts with the name, and only the suffix follows it.
    const QString prefix = english ? QString() : tr("您正在观看");
    const QString suffix = tr("的共享");
    const QString owner = ZkPeerText::shownPart(name).left(kMaxOwnerChars);
    QString caption = prefix + ZkPeerText::isolate(owner) + suffix;
    int width = advanceOf(caption) + kPadding;
    // An advance of 100 gives 192 and is raised to 256; an advance of 200 gives 292 and is kept.
    if (width <= kMinWidth - 1) {
        width = kMinWidth;
    } else if (width > kMaxWidth && !owner.isEmpty()) {
        // Drops one letter at a time from the end and stops at the first caption that fits, so the
        // longest fitting name is kept. Each cut is isolated afresh, so shortening never removes
        // part of what isolate() adds.
        for (int n = owner.size(); n >= 1; --n) {
            const QString cut = prefix + ZkPeerText::isolate(owner.left(n)) + suffix;
            const int advance = advanceOf(cut);
            caption = cut;
            if (advance <= kMaxCaptionAdvance) {
                width = advance + kPadding;
                break;
            }
        }
    }
    setFixedWidth(width);
    // The label gets what the button leaves: a tag of 256 gives it 212.
    m_title->setFixedWidth(width - 44);
    m_title->setText(caption);
    m_title->setAlignment(Qt::AlignCenter);
}
