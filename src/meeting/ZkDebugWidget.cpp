/*
 * Shows the SDK's statistics texts and lets a tester choose the media dump points. The constructor
 * fills texts and check boxes from the SDK adaptor, then centres and styles the window. After that
 * data moves on a click: one button reads the texts again, another turns the check boxes into a
 * state map and a bit mask for the adaptor, and a third asks it to save the dump.
 */
#include "meeting/ZkDebugWidget.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui_ZkDebugWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace {

const QString iconRestore = QStringLiteral(":/res/meeting/ic_meeting_over.png");
const QString iconMaximise = QStringLiteral(":/res/meeting/meeting_max.png");

// Pairs a check box, as a pointer to a member of the generated form class, with a dump type
// number, so that reading and setting the boxes can loop over one table.
struct DumpBox
{
    QCheckBox* Ui::ZkDebugWidget::*box;
    int type;
};

// The check boxes in the panel's order with the dump point each stands for.
const DumpBox dumpBoxes[] = {
    {&Ui::ZkDebugWidget::cb_decInputPVRX, 10}, {&Ui::ZkDebugWidget::cb_decInputCVRX, 3},
    {&Ui::ZkDebugWidget::cb_encOutputPVTX, 9}, {&Ui::ZkDebugWidget::cb_encOutputCVTX, 2},
    {&Ui::ZkDebugWidget::cb_rtpInputPVRX, 12}, {&Ui::ZkDebugWidget::cb_rtpInputCVRX, 5},
    {&Ui::ZkDebugWidget::cb_rtpOutputPVTX, 13}, {&Ui::ZkDebugWidget::cb_rtpOutputCVTX, 6},
};

// Takes the length from the struct, so the data need not end in a zero byte. Null data gives an
// empty string.
QString decoded(const KorvSDK::ZkString& text, bool utf8)
{
    if (!text.data)
        return QString();
    const int size = int(text.length);
    return utf8 ? QString::fromUtf8(text.data, size) : QString::fromLatin1(text.data, size);
}

} // namespace

ZkDebugWidget::ZkDebugWidget(QWidget* parent)
    : BaseFramelessWidget(parent), m_ui(new Ui::ZkDebugWidget)
{
    m_ui->setupUi(this);
    setTitleBar(m_ui->titlebar, false);

    refresh();
    _setDumpCheckbox();
    qRegisterMetaType<KorvSDK::ZkDumpType>("ZkDumpType");

    QScreen* screen = ZkUiCompat::screenAt(pos());
    // The window's position may lie on no screen; the primary one serves then, and without any
    // screen the window stays where it is.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Centres without resizing: an 800 by 600 window in a 1920 by 1040 area starting at 0, 0 lands
    // at 560, 220.
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/ZkDebugWidget.qss")));

    connect(m_ui->bt_min, &QPushButton::clicked, this, [this] {
        showMinimized();
        m_ui->bt_max->setIcon(iconRestore);
    });
    connect(m_ui->bt_max, &QPushButton::clicked, this, [this] {
        // Only the exact maximised state restores; maximised and full screen maximises.
        if (windowState() == Qt::WindowMaximized) {
            showNormal();
            m_ui->bt_max->setIcon(iconMaximise);
        } else {
            showMaximized();
            m_ui->bt_max->setIcon(iconRestore);
        }
    });
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
}

ZkDebugWidget::~ZkDebugWidget()
{
    delete m_ui;
}

// Without statistics each text is emptied, so no old figures stay on show.
void ZkDebugWidget::refresh()
{
    const KorvSDK::ZkDetailStatistics* statistics = KorvSdkAdaptor::getInstance()->getDetailStatistics();
    // Text edits in the order of the SDK's texts: video and content send precede receive.
    QTextEdit* const edits[] = {m_ui->dba_text,    m_ui->etc_text,  m_ui->arx_text,  m_ui->atx_text,
                                m_ui->vtx_text,    m_ui->vrx_text,  m_ui->roster_text, m_ui->carx_text,
                                m_ui->catx_text,   m_ui->cvtx_text, m_ui->cvrx_text};
    // The index picks both the text edit and the SDK's text, so the array must keep its 11 entries
    // in that order. Only the roster is read as UTF-8.
    for (int i = 0; i < 11; ++i) {
        const bool utf8 = edits[i] == m_ui->roster_text;
        edits[i]->setPlainText(statistics ? decoded(statistics->texts[i], utf8) : QString());
    }
}

void ZkDebugWidget::_setDumpCheckbox()
{
    const QMap<KorvSDK::ZkDumpType, bool> states = KorvSdkAdaptor::getInstance()->getDumpStateMap();
    for (const DumpBox& entry : dumpBoxes)
        (m_ui->*entry.box)->setChecked(states.value(KorvSDK::ZkDumpType(entry.type), false));
}

// No connect() call names this slot: setupUi() joins slots to buttons by the pattern on_, object
// name, _clicked, so renaming the slot or its button breaks the link without a build error.
void ZkDebugWidget::on_Refresh_clicked()
{
    refresh();
}

void ZkDebugWidget::on_bt_updateDump_clicked()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    unsigned int mask = 0;
    QMap<KorvSDK::ZkDumpType, bool> states;
    for (const DumpBox& entry : dumpBoxes) {
        if (!(m_ui->*entry.box)->isChecked())
            continue;
        const auto type = KorvSDK::ZkDumpType(entry.type);
        // Flags are combined bit by bit: 4 and 16 would give 20, and with no box ticked the mask
        // stays 0.
        mask |= sdk->getDumpFlagValue(type);
        // Unticked types are left out of the map; _setDumpCheckbox() reads a missing type as off.
        states.insert(type, true);
    }
    sdk->setDumpStateMap(states);
    sdk->setMediaDumpMask(mask);
}

void ZkDebugWidget::on_bt_saveDump_clicked()
{
    KorvSdkAdaptor::getInstance()->saveDump();
}
