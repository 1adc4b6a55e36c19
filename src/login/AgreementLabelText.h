#pragma once

#include <QString>

class QLabel;

// The "I have read and agree to the service agreement and the privacy policy"
// line of the registration pages, broken into lines that fit the label.
class AgreementLabelText
{
public:
    AgreementLabelText() = delete;

    // The four pieces cut into lines of the average number of characters a
    // line holds. A width or average character width of 0 leaves them whole.
    static QStringList breakPieces(const QStringList& pieces, int width, int textAdvance);
    // Fills `label` with the HTML line; the links lead to `contentBaseUrl`.
    static void apply(QLabel* label, const QString& contentBaseUrl);
};
