#include "login/AgreementLabelText.h"

#include "app/ZkTools.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <cmath>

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
    const int lines = int(std::lround(double(textAdvance) / width));

    QString broken;
    int position = 0;
    for (int chunk = 0; chunk <= lines; ++chunk) {
        QString part;
        if (chunk == lines) {
            part = joined.mid(position);
        } else {
            const int separators = joined.mid(position, perLine).count(QLatin1Char('#'));
            part = joined.mid(position, qMax(0, perLine - separators));
        }
        position += part.size();
        broken += part + QStringLiteral("<br/>");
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
