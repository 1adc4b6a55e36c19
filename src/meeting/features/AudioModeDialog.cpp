/*
 * Builds a small modal notice with a title, one text and a confirm button, centred on the primary
 * screen. The form class creates the widgets and the dialog styles, places and connects them.
 * setupUi puts in the duration-limit wording first; setDialogType then stores the type and
 * rewrites both labels from the two getters, so it belongs before the dialog is shown.
 */
#include "meeting/features/AudioModeDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Plain holder of pointers; the widgets themselves belong to the dialog's object tree through
// their parents.
class Ui_AudioModeDialog
{
public:
    QWidget* trueWidget = nullptr;
    QLabel* lb_title = nullptr;
    QPushButton* bt_close = nullptr;
    QLabel* lb_des = nullptr;
    QPushButton* bt_confirm = nullptr;

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("AudioModeDialog"));
        dialog->setMinimumSize(420, 146);
        dialog->setMaximumSize(420, 155);
        dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* grid = new QGridLayout(dialog);
        grid->setContentsMargins(0, 0, 0, 0);
        trueWidget = new QWidget(dialog);
        trueWidget->setObjectName(QStringLiteral("trueWidget"));
        grid->addWidget(trueWidget, 0, 0);
        auto* column = new QVBoxLayout(trueWidget);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 14);

        auto* titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(0, 8, 8, 0);
        titleRow->addStretch();
        lb_title = new QLabel(AudioModeDialog::tr("提示"), trueWidget);
        lb_title->setObjectName(QStringLiteral("lb_title"));
        lb_title->setAlignment(Qt::AlignCenter);
        titleRow->addWidget(lb_title);
        titleRow->addStretch();
        bt_close = new QPushButton(trueWidget);
        bt_close->setObjectName(QStringLiteral("bt_close"));
        bt_close->setFixedSize(24, 24);
        titleRow->addWidget(bt_close);
        column->addLayout(titleRow);

        auto* textRow = new QHBoxLayout;
        textRow->setSpacing(12);
        textRow->setContentsMargins(20, 20, 50, 10);
        lb_des = new QLabel(AudioModeDialog::tr("会议室已超出通话时长上限，转为语音模式，可联系管理员处理"), trueWidget);
        lb_des->setObjectName(QStringLiteral("lb_des"));
        lb_des->setWordWrap(true);
        textRow->addWidget(lb_des);
        column->addLayout(textRow);

        auto* buttonRow = new QHBoxLayout;
        buttonRow->setContentsMargins(0, 0, 20, 0);
        buttonRow->addStretch();
        bt_confirm = new QPushButton(AudioModeDialog::tr("知道了"), trueWidget);
        bt_confirm->setObjectName(QStringLiteral("bt_confirm"));
        bt_confirm->setMinimumSize(80, 32);
        buttonRow->addWidget(bt_confirm);
        column->addLayout(buttonRow);
    }
};

AudioModeDialog::AudioModeDialog(QWidget* parent) : FramelessDialog(parent, true, false), m_ui(new Ui_AudioModeDialog)
{
    // Must come first: the style sheet, the shadow and the connections below need the widgets and
    // their object names.
    m_ui->setupUi(this);
    resize(420, 146);
    const QString sheet = readStyleSheet(QStringLiteral(":/stylesheet/style_audiomodedialog.qss"));
    setStyleSheet(sheet);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Halves each size less one, as QRect::center does. On a 1920 by 1080 screen with the dialog
    // at 420 by 146, x is 959 - 209 = 750 and y is 539 - 72 = 467. The size has to be set before
    // this, since width() and height() enter the sum.
    move((screen.width() - 1) / 2 - (width() - 1) / 2, (screen.height() - 1) / 2 - (height() - 1) / 2);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::SubWindow);
    auto* shadow = new QGraphicsDropShadowEffect(m_ui->trueWidget);
    shadow->setOffset(0, 0);
    // Alpha 0x4D is 77 of 255, about 30 percent black; with no offset the blur spreads evenly on
    // all sides.
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(5);
    m_ui->trueWidget->setGraphicsEffect(shadow);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->bt_confirm, &QPushButton::clicked, this, &QWidget::close);
}

AudioModeDialog::~AudioModeDialog()
{
    // Frees the holder alone; the widgets go afterwards, when the base class destroys its
    // children.
    delete m_ui;
}

void AudioModeDialog::setDialogType(DialogType type)
{
    // Any value other than DurationExceeded is stored as LimitLifted, so the getters have two
    // cases to tell apart.
    m_type = type == DurationExceeded ? DurationExceeded : LimitLifted;
    // The getters read m_type, so it has to be stored before the labels are filled.
    m_ui->lb_title->setText(getCurrentTitle());
    m_ui->lb_des->setText(getCurrentDesc());
}

QString AudioModeDialog::getCurrentTitle() const
{
    return m_type == DurationExceeded ? tr("提示") : tr("退出语音模式");
}

QString AudioModeDialog::getCurrentDesc() const
{
    return m_type == DurationExceeded ? tr("会议室已超出通话时长上限，转为语音模式，可联系管理员处理")
                                      : tr("语音模式限制已解除，你可以开启摄像头");
}
