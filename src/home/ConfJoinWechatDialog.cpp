/*
 * Turns a link into a QR code and shows it scaled to a label. setUrl stores the link and has
 * GernerateQRCode encode and draw it; a resize runs setUrl again with the stored link, so that the
 * code is scaled afresh from a sharp drawing.
 */
#include "home/ConfJoinWechatDialog.h"

#include "ui_ConfJoinWechatDialog.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <qrencode.h>

namespace {
constexpr int kQrMinimumVersion = 2;
constexpr int kQrScale = 10;
} // namespace

ConfJoinWechatDialog::ConfJoinWechatDialog(QWidget* parent)
    : ConfJoinDialogBase(parent)
    , ui(new Ui::confJoinWechatDialog)
{
    ui->setupUi(this);
    _applyLook(ui->trueWidget, QStringLiteral(":/stylesheet/style_ConfJoinWeChatDialog.qss"));
    setWindowTitle(tr("微信邀请"));
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
}

ConfJoinWechatDialog::~ConfJoinWechatDialog()
{
    delete ui;
}

void ConfJoinWechatDialog::setUrl(const QString& url)
{
    m_url = url;
    QPixmap code;
    GernerateQRCode(url, code, kQrScale);
    // The pixmap stays null when nothing was encoded; clearing the label then keeps an earlier
    // link's code from being scanned.
    if (code.isNull()) {
        ui->label_2->setPixmap(QPixmap());
        return;
    }
    ui->label_2->setPixmap(code.scaled(ui->label_2->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ConfJoinWechatDialog::GernerateQRCode(const QString& text, QPixmap& pixmap, int scale)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    // The version is a minimum: libqrencode picks a larger symbol when the text needs one. Version
    // 2 has 25 modules a side, so a scale of 10 gives 250×250 pixels. The caller owns the symbol,
    // hence the QRcode_free at the end.
    QRcode* symbol = QRcode_encodeString(utf8.constData(), kQrMinimumVersion, QR_ECLEVEL_Q, QR_MODE_8, 1);
    if (!symbol)
        return;
    const int width = qMax(symbol->width, 1);
    QImage image(width * scale, width * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Without a pen each rectangle fills exactly its module; an outline would spill into the
    // neighbours.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(image.rect());
    painter.setBrush(Qt::black);
    for (int row = 0; row < symbol->width; ++row) {
        for (int column = 0; column < symbol->width; ++column) {
            if (symbol->data[row * symbol->width + column] & 0x01)
                painter.drawRect(column * scale, row * scale, scale, scale);
        }
    }
    painter.end();
    pixmap = QPixmap::fromImage(image);
    QRcode_free(symbol);
}

void ConfJoinWechatDialog::resizeEvent(QResizeEvent* event)
{
    ConfJoinDialogBase::resizeEvent(event);
    setUrl(m_url);
}

void ConfJoinWechatDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setWindowTitle(tr("微信邀请"));
    }
    ConfJoinDialogBase::changeEvent(event);
}
