/*
 * Builds a twelve-key pad and reports each key as it is pressed. Control runs by object name:
 * setupUi names the buttons, Qt connects them to the slots with matching names, and each key slot
 * passes its button's text to appendKey. That method updates the display and then emits the
 * signal. The label holds the only copy of the typed text, which reset clears.
 */
#include "meeting/features/DtmfDialog.h"

#include "ui/framework/AutoResizeHandler.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/framework/ImageButton.h"

class Ui_DtmfDialog
{
public:
    QWidget* widget_container = nullptr;
    QWidget* widget_topbar = nullptr;
    ImageButton* bt_close = nullptr;
    QWidget* widget_value = nullptr;
    QLabel* lb_value = nullptr;
    QFrame* line_value = nullptr;
    QWidget* widget_keys = nullptr;
    // Filled in grid order: the digits 1 to 9 at indexes 0 to 8, then "*" at 9, "0" at 10 and "#"
    // at 11. The key slots rely on this order.
    QList<QPushButton*> keys;

    void setupUi(QWidget* keypad)
    {
        keypad->setObjectName(QStringLiteral("DtmfDialog"));
        auto* outer = new QVBoxLayout(keypad);
        outer->setContentsMargins(0, 0, 0, 0);
        widget_container = new QWidget(keypad);
        widget_container->setObjectName(QStringLiteral("widget_container"));
        outer->addWidget(widget_container);
        auto* column = new QVBoxLayout(widget_container);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);

        widget_topbar = new QWidget(widget_container);
        widget_topbar->setObjectName(QStringLiteral("widget_topbar"));
        auto* top = new QHBoxLayout(widget_topbar);
        top->setContentsMargins(0, 0, 10, 0);
        top->addStretch();
        bt_close = new ImageButton(widget_topbar);
        bt_close->setObjectName(QStringLiteral("bt_close"));
        bt_close->setFixedSize(10, 10);
        bt_close->setIconSize(QSize(10, 10));
        top->addWidget(bt_close);
        // The stretch factors 1, 3 and 7 share the height between top bar, display and keys. Of
        // 328 pixels that is about 30, 89 and 209, as far as minimum sizes allow.
        column->addWidget(widget_topbar, 1);

        widget_value = new QWidget(widget_container);
        widget_value->setObjectName(QStringLiteral("widget_value"));
        auto* value = new QVBoxLayout(widget_value);
        value->addStretch();
        lb_value = new QLabel(widget_value);
        lb_value->setObjectName(QStringLiteral("lb_value"));
        lb_value->setMinimumHeight(25);
        lb_value->setAlignment(Qt::AlignCenter);
        value->addWidget(lb_value);
        value->addStretch();
        line_value = new QFrame(widget_value);
        line_value->setObjectName(QStringLiteral("line_value"));
        line_value->setFixedHeight(1);
        line_value->setFrameShape(QFrame::NoFrame);
        line_value->setFrameShadow(QFrame::Plain);
        value->addWidget(line_value);
        column->addWidget(widget_value, 3);

        widget_keys = new QWidget(widget_container);
        widget_keys->setObjectName(QStringLiteral("widget_keys"));
        auto* grid = new QGridLayout(widget_keys);
        grid->setSpacing(0);
        // Both tables run in step, one entry per key. A name must also match its slot: "bt_key1"
        // belongs to on_bt_key1_clicked. A renamed entry still compiles, but its key then does
        // nothing.
        const char* const names[] = {"bt_key1", "bt_key2", "bt_key3", "bt_key4", "bt_key5",    "bt_key6",
                                     "bt_key7", "bt_key8", "bt_key9", "bt_keystar", "bt_key0", "bt_keypound"};
        const char* const texts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
        for (int i = 0; i < 12; ++i) {
            auto* key = new QPushButton(QLatin1String(texts[i]), widget_keys);
            key->setObjectName(QLatin1String(names[i]));
            key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            // Three keys to a row: i = 10, the "0", lands in row 10 / 3 = 3 and column 10 % 3 = 1,
            // the middle of the last row.
            grid->addWidget(key, i / 3, i % 3);
            keys.append(key);
        }
        column->addWidget(widget_keys, 7);
        // Must stay at the end, because it finds the children by their object names, and those
        // have to exist by now.
        QMetaObject::connectSlotsByName(keypad);
    }
};

DtmfDialog::DtmfDialog(QWidget* parent) : BaseFramelessWidget(parent), m_ui(new Ui_DtmfDialog)
{
    m_ui->setupUi(this);
    resize(310, 328);
    const QString sheet = AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_dtmfdialog.qss"));
    setStyleSheet(sheet);
    setWindowTitle(tr("键盘"));
    // Adds to the flags already set rather than replacing them, so what the base class chose is
    // kept.
    setWindowFlags(windowFlags() | Qt::SubWindow);
    setTitleBar(m_ui->widget_topbar, true);
    setContentContainer(m_ui->widget_keys);
    moveToScreenCenter(nullptr);
}

DtmfDialog::~DtmfDialog()
{
    // The widgets are children of the dialog and are deleted by Qt; this frees only the structure
    // that points to them.
    delete m_ui;
}

// Empties the display only. No signal is sent, and keys already reported stay reported.
void DtmfDialog::reset()
{
    m_ui->lb_value->clear();
}

void DtmfDialog::on_bt_key1_clicked() { appendKey(m_ui->keys.at(0)->text()); }
void DtmfDialog::on_bt_key2_clicked() { appendKey(m_ui->keys.at(1)->text()); }
void DtmfDialog::on_bt_key3_clicked() { appendKey(m_ui->keys.at(2)->text()); }
void DtmfDialog::on_bt_key4_clicked() { appendKey(m_ui->keys.at(3)->text()); }
void DtmfDialog::on_bt_key5_clicked() { appendKey(m_ui->keys.at(4)->text()); }
void DtmfDialog::on_bt_key6_clicked() { appendKey(m_ui->keys.at(5)->text()); }
void DtmfDialog::on_bt_key7_clicked() { appendKey(m_ui->keys.at(6)->text()); }
void DtmfDialog::on_bt_key8_clicked() { appendKey(m_ui->keys.at(7)->text()); }
void DtmfDialog::on_bt_key9_clicked() { appendKey(m_ui->keys.at(8)->text()); }
// The star comes before the zero in the list, so "0" is at index 10, not at 9 or 0.
void DtmfDialog::on_bt_keystar_clicked() { appendKey(m_ui->keys.at(9)->text()); }
void DtmfDialog::on_bt_key0_clicked() { appendKey(m_ui->keys.at(10)->text()); }
void DtmfDialog::on_bt_keypound_clicked() { appendKey(m_ui->keys.at(11)->text()); }

void DtmfDialog::on_bt_close_clicked()
{
    close();
}

// Adds the key to what the label shows, cuts the result at the front if it is too wide, and
// reports the key. Because the cut text is stored back, the display is no full record: after a
// cut, the next key is added to a text that already begins with an ellipsis.
void DtmfDialog::appendKey(const QString& key)
{
    // Measured at the display's own size, so the latest keys always show.
    QFont font = QApplication::font();
    // The width is measured with this font and not with the label's, so the figure has to follow
    // any change of the display's text size.
    font.setPointSize(30);
    const QString text = m_ui->lb_value->text() + key;
    m_ui->lb_value->setText(QFontMetrics(font).elidedText(text, Qt::ElideLeft, m_ui->lb_value->width()));
    // Carries the new key alone, not the text shown, so shortening the display never affects what
    // is sent on.
    emit sigDtmfDialogKeyChanged(key);
}
