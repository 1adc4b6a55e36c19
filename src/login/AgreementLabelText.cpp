/*
 * Lays the agreement sentence out as HTML with two links and cuts it to the label's width. apply
 * measures the four translated pieces joined by '#', breakPieces inserts breaks into that joined
 * text and splits it at '#' again, and apply puts the four parts back into the link template. The
 * separator must therefore survive the cutting, and a piece must not contain '#' itself, or the
 * later parts would shift into the wrong links.
 */
#include "login/AgreementLabelText.h"

#include "app/ZkTools.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

namespace {
const char kServiceAgreementPath[] = "/agreement/kestro-agreement.html";
const char kPrivacyAgreementPath[] = "/agreement/privacy-agreement.html";
} // namespace

QStringList AgreementLabelText::breakPieces(const QStringList& pieces, int width, int textAdvance)
{
    QString joined = pieces.join(QLatin1Char('#'));
    // Fault mended: a label without a width yet, or a text narrower than a
    // pixel a character, would divide by zero below.
    if (width <= 0 || width >= textAdvance || textAdvance < joined.size())
        return pieces;
    // The quotient textAdvance / width rounded to the nearest integer. With an advance of 230, a
    // width of 150 and 23 characters, lines is 610 / 300 = 2, averageWidth 10 and perLine 15.
    const int lines = (2 * textAdvance + width) / (2 * width);
    const int averageWidth = textAdvance / joined.size();
    const int perLine = width / averageWidth;
    QString broken;
    int position = 0;
    // Runs lines + 1 times; the last pass takes whatever is left, so no character is lost.
    for (int chunk = 0; chunk <= lines; ++chunk) {
        QString piece;
        if (chunk == lines) {
            piece = joined.mid(position);
        } else {
            piece = joined.mid(position, perLine);
            // Shortens the chunk by one character for each '#' in it. Characters cut off here, a
            // '#' included, open the next chunk, because position advances by the shortened size.
            piece.chop(piece.count(QLatin1Char('#')));
        }
        position += piece.size();
        broken += piece + QStringLiteral("<br/>");
    }
    return broken.split(QLatin1Char('#'));
}

void AgreementLabelText::apply(QLabel* label, const QString& contentBaseUrl)
{
    const QStringList pieces{QCoreApplication::translate("LoginWindow", "我已阅读并同意"),
                             QCoreApplication::translate("LoginWindow", "《服务协议》"),
                             QCoreApplication::translate("LoginWindow", "和"),
                             QCoreApplication::translate("LoginWindow", "《隐私政策》")};
    const int advance = ZkTools::horizontalAdvance(QFontMetrics(label->font()), pieces.join(QLatin1Char('#')));
    const QStringList parts = breakPieces(pieces, label->width(), advance);
    const QString link = QStringLiteral("<a href=\"%1\"><span style=\"text-decoration:none\">%2 </span></a>");
    label->setText(QStringLiteral("<p> %1 %2%3 %4</p>")
                       .arg(parts.value(0),
                            link.arg(contentBaseUrl + QLatin1String(kServiceAgreementPath), parts.value(1)),
                            parts.value(2),
                            link.arg(contentBaseUrl + QLatin1String(kPrivacyAgreementPath), parts.value(3))));
    label->setStyleSheet(QStringLiteral(" font: 23 12px;spacing:5px;color: rgba(57, 57, 70, 0.8); "));
}
