/*
 * Builds small HTML pieces and reads query strings, escaping text where it enters the markup.
 */
#pragma once

// Small pieces the stand-in's web pages are written with.

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <string>

namespace StandInHtml {
// Works in one pass over the input, so the ampersands it writes are not escaped again.
inline std::string escapeHtml(const std::string& text)
{
    std::string escaped;
    for (char character : text) {
        switch (character) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

inline std::string percent(const std::string& text)
{
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

// A missing key gives an empty text.
inline std::string itemOf(const std::string& query, const char* key)
{
    return QUrlQuery(QString::fromStdString(query)).queryItemValue(QLatin1String(key), QUrl::FullyDecoded).toStdString();
}

inline std::string button(const std::string& id, const std::string& label, const std::string& link)
{
    // The link stands in a double-quoted attribute, so its quotes and ampersands must be escaped;
    // the browser turns them back when it parses the page.
    return "<button id=\"" + id + "\" data-link=\"" + escapeHtml(link) + "\" onclick=\"zkGo(this)\">" +
           escapeHtml(label) + "</button>";
}

} // namespace StandInHtml
