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
    const QString joined = pieces.join(QLatin1Char('#'));
    if (width <= 0 || width >= textAdvance || joined.isEmpty())
        return pieces;
    const int averageWidth = textAdvance / joined.size();
    const int perLine = averageWidth > 0 ? width / averageWidth : 0;
    if (perLine <= 0)
        return pieces;
    // Lines break between pieces, so that neither agreement's name is cut in
    // two; only a piece longer than a whole line is cut.
    const QString lineBreak = QStringLiteral("<br/>");
    QStringList broken;
    int used = 0;
    for (QString rest : pieces) {
        if (used > 0 && used + rest.size() > perLine) {
            broken.last() += lineBreak;
            used = 0;
        }
        QString piece;
        while (rest.size() > perLine) {
            piece += rest.left(perLine) + lineBreak;
            rest = rest.mid(perLine);
        }
        piece += rest;
        used += rest.size();
        broken << piece;
    }
    return broken;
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
