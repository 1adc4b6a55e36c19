/*
 * Lays out four colour buttons in a small fixed-size popup and turns a click on one into a number
 * sent by signal. The numbers do not follow the order on screen, where yellow comes first but
 * sends 4. The connections in the constructor and the lookup in colorButton() each spell out the
 * mapping, so a change to one needs the same change in the other.
 */
#include "annotation/paint_toolbar_color.h"

#include "annotation/ZkAnnotationResources.h"
#include "annotation/ZkDarkPanel.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QToolButton>

void Ui_paint_toolbar_color::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("paint_toolbar_color"));
    form->setFixedSize(204, 42);
    form->setWindowTitle(QCoreApplication::translate("paint_toolbar_color", "Form"));
    auto* outer = new QHBoxLayout(form);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QHBoxLayout();
    inner->setSpacing(0);
    // The order of the calls is the order from left to right. The three sized buttons need at
    // least 150 of the 204 pixels, which leaves yellow at most 54 before the style sheet applies.
    auto make = [form, inner](const char* name, bool sized) {
        auto* button = new QToolButton(form);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (sized)
            button->setMinimumSize(50, 40);
        inner->addWidget(button);
        return button;
    };
    bt_yellow = make("bt_yellow", false);
    bt_black = make("bt_black", true);
    bt_blue = make("bt_blue", true);
    bt_red = make("bt_red", true);
    outer->addLayout(inner);
}

paint_toolbar_color::paint_toolbar_color(QWidget* parent)
    : BaseWidget(parent, false, false)
    , ui(new Ui_paint_toolbar_color)
{
    ZkAnnotationResources::ensureLoaded();
    ui->setupUi(this);
    QFile sheet(QStringLiteral(":/stylesheet/style_whiteboard_tool_2.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(tr(sheet.readAll().constData()));
    connect(ui->bt_black, &QToolButton::clicked, this, [this] { emit sendColorNum(1); });
    connect(ui->bt_blue, &QToolButton::clicked, this, [this] { emit sendColorNum(2); });
    connect(ui->bt_red, &QToolButton::clicked, this, [this] { emit sendColorNum(3); });
    connect(ui->bt_yellow, &QToolButton::clicked, this, [this] { emit sendColorNum(4); });
}

paint_toolbar_color::~paint_toolbar_color()
{
    delete ui;
}

QToolButton* paint_toolbar_color::colorButton(int num) const
{
    switch (num) {
    case 1: return ui->bt_black;
    case 2: return ui->bt_blue;
    case 3: return ui->bt_red;
    case 4: return ui->bt_yellow;
    // Any number outside 1 to 4 gives null, so callers must check the result.
    default: return nullptr;
    }
}

void paint_toolbar_color::paintEvent(QPaintEvent* event)
{
    // Painted first, so that whatever the base class draws lands on top of the panel.
    ZkDarkPanel::paint(this, ZkHDPIScaling::isCompositionEnabled());
    BaseWidget::paintEvent(event);
}
