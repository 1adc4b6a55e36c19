/*
 * Shows a text file in a styled dialog. The constructor builds the form and its looks, loadFile()
 * fills the text view, and the close button ends the dialog. Since closing also deletes it, an
 * instance has to be created with new and not touched after it has closed.
 */
#include "ui/widgets/ZkTextBrowser.h"

#include "ui/widgets/ZkWidgetsResources.h"
#include "ui_ZkTextBrowser.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QScrollBar>
#include <QTextStream>

namespace {
const char kLicenceStyleSheet[] = ":/stylesheet/style_Zklicense.qss";
// The 16 px margins at the top and bottom hold the arrow buttons, which are placed relative to the
// margin; the handle never shrinks below 60 px, however long the text.
const char kScrollBarStyle[] =
    "QScrollBar:vertical{margin:16px 0px 16px 0px;background:rgba(230,230,230,1);border:none;width:16px;}"
    "QScrollBar::handle:vertical{background:rgba(0,0,0,0.20);width:16px;min-height:60px;}"
    "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,0.40);}"
    "QScrollBar::sub-line:vertical{height:16px;width:16px;subcontrol-position:top;subcontrol-origin:margin;"
    "border-image:url(:/res/Common/scrollBar_up_normal.png);}"
    "QScrollBar::sub-line:vertical:hover{border-image:url(:/res/Common/scrollBar_up_hover.png);}"
    "QScrollBar::sub-line:vertical:pressed{border-image:url(:/res/Common/scrollBar_up_pressed.png);}"
    "QScrollBar::add-line:vertical{height:16px;width:16px;subcontrol-position:bottom;subcontrol-origin:margin;"
    "border-image:url(:/res/Common/scrollBar_down_normal.png);}"
    "QScrollBar::add-line:vertical:hover{border-image:url(:/res/Common/scrollBar_down_hover.png);}"
    "QScrollBar::add-line:vertical:pressed{border-image:url(:/res/Common/scrollBar_down_pressed.png);}";
} // namespace

ZkTextBrowser::ZkTextBrowser(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::ZkTextBrowser)
{
    // Comes ahead of the style sheet below, which is read from a resource path.
    ZkWidgetsResources::ensureLoaded();
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowModal);
    // Leaves the area around trueWidget see-through, so that its shadow can blend with what lies
    // behind the dialog.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kLicenceStyleSheet)));
    setWindowTitle(QStringLiteral("license"));

    auto* shadow = new QGraphicsDropShadowEffect(m_ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(5);
    m_ui->trueWidget->setGraphicsEffect(shadow);

    m_ui->textBrowser->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
}

ZkTextBrowser::~ZkTextBrowser()
{
    // The form object is no QObject, so no parent frees it; the widgets it points to belong to the
    // dialog.
    delete m_ui;
}

bool ZkTextBrowser::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // Replaces any earlier text and shows markup literally.
    m_ui->textBrowser->setPlainText(stream.readAll());
    file.close();
    return true;
}

void ZkTextBrowser::on_bt_close_clicked()
{
    close();
}

void ZkTextBrowser::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}
