/*
 * Lays a column of arrow, slider and arrow over a list view and ties the slider to the view's
 * scroll bar. An arrow click changes the slider, which moves the scroll bar and so the view;
 * scrolling the view by other means comes back to the slider the same way. Call bindListView()
 * first and show the widget afterwards, because the slider's range is taken over on showing.
 */
#include "ui/widgets/BaseScrollBar.h"

#include "ui/widgets/ZkWidgetsResources.h"

#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The name becomes the object name, by which connectSlotsByName() finds the on_<name>_<signal>
// slots; renaming one without the other cuts the connection.
QPushButton* makeArrowButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(12);
    button->setMaximumHeight(12);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(12, 12));
    return button;
}

} // namespace

BaseScrollBar::BaseScrollBar(QWidget* parent) : QWidget(parent)
{
    ZkWidgetsResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BaseScrollBar"));
    resize(93, 300);
    setWindowTitle(tr("Form"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_up = makeArrowButton(this, "up_bt", ":/res/login/scrollup.png");
    layout->addWidget(m_up);
    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setObjectName(QStringLiteral("verticalSlider"));
    layout->addWidget(m_slider, 0, Qt::AlignHCenter);
    m_down = makeArrowButton(this, "down_bt", ":/res/login/scrolldown.png");
    layout->addWidget(m_down);

    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_baseScrollBar.qss")));
    // Minimum at the top, like a list.
    m_slider->setInvertedAppearance(true);
    // Must follow the creation of the buttons: it only connects children that already exist and
    // have a name.
    QMetaObject::connectSlotsByName(this);
}

// Gives an empty string when the file cannot be opened, which leaves the widget without a style
// sheet of its own.
QString BaseScrollBar::readStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return tr(file.readAll().constData());
}

// Null is ignored. Bind one view only: a second call would add connections without removing the
// first ones.
void BaseScrollBar::bindListView(QListView* view)
{
    if (!view)
        return;
    m_view = view;
    // Makes the bar a child of the view rather than its viewport, so it does not move with the
    // contents. setParent() also hides the widget, so it has to be shown again.
    setParent(view);
    move(view->width() - 16, 0);
    resize(16, view->height());
    QScrollBar* bar = view->verticalScrollBar();
    // The two connections do not loop: setValue() with the current value emits nothing.
    connect(m_slider, &QSlider::valueChanged, bar, &QScrollBar::setValue);
    connect(bar, &QScrollBar::valueChanged, m_slider, &QSlider::setValue);
}

void BaseScrollBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Waits for the next turn of the event loop, so that the view can settle its size and scroll
    // range first.
    if (m_view)
        QTimer::singleShot(0, this, &BaseScrollBar::_fitToView);
}

void BaseScrollBar::_fitToView()
{
    if (!m_view)
        return;
    // Narrows the 16 pixels used at binding to 12: in a view 300 wide the bar moves from x = 284
    // to 288.
    move(m_view->width() - 12, 0);
    resize(12, m_view->height());
    const QScrollBar* bar = m_view->verticalScrollBar();
    m_slider->setMaximum(bar->maximum());
    m_slider->setMinimum(bar->minimum());
}

void BaseScrollBar::on_up_bt_clicked()
{
    // One click moves by 1 in the view's scroll bar units, which are items or pixels depending on
    // its scroll mode.
    if (m_slider->value() > m_slider->minimum())
        m_slider->setValue(m_slider->value() - 1);
}

void BaseScrollBar::on_down_bt_clicked()
{
    if (m_slider->value() < m_slider->maximum())
        m_slider->setValue(m_slider->value() + 1);
}

void BaseScrollBar::on_up_bt_pressed()
{
    // Only the icon changes while the button is held; the released slot puts the normal one back.
    m_up->setIcon(QIcon(QStringLiteral(":/res/login/up-clicked.png")));
}

void BaseScrollBar::on_up_bt_released()
{
    m_up->setIcon(QIcon(QStringLiteral(":/res/login/scrollup.png")));
}

void BaseScrollBar::on_down_bt_pressed()
{
    m_down->setIcon(QIcon(QStringLiteral(":/res/login/down-clicked.png")));
}

void BaseScrollBar::on_down_bt_released()
{
    m_down->setIcon(QIcon(QStringLiteral(":/res/login/scrolldown.png")));
}
