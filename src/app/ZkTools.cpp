/*
 * Offers helpers without state of their own for files, text wrapping, input checks and pictures.
 * The pattern checks match whole texts; the host check picks a rule by the text's form and then
 * has QUrl confirm the reading. The wrapping functions rest on one that measures words and
 * rewrites the text in place, while the label forms supply font and width. Picture shrinking
 * derives a path and a format for the copy, then saves it at falling quality while it is too
 * large.
 */
#include "app/ZkTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QRegExp>
#include <QUrl>

namespace {
const QString kLineBreakTag = QStringLiteral("<br/>");
const QChar kLineFeed = QLatin1Char('\n');
const QChar kBlank = QLatin1Char(' ');
constexpr int kMinimumYear = 2023;
constexpr int kMaxHostNameLength = 253;
constexpr int kMaxHostLabelLength = 63;
constexpr int kMaxPort = 65535;

// Wrapping may break a line at a blank or between CJK ideographs.
bool isBreakCharacter(QChar c)
{
    return c == kBlank || (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5);
}

bool isDottedQuad(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        // Four parts alone are not enough: "1..2.3" has an empty one, and 256 is out of range.
        if (part.isEmpty() || part.size() > 3 || part.toInt(&ok) > 255 || !ok)
            return false;
        // Resolvers read "010" as octal: 010.010.010.010 is 8.8.8.8.
        if (part.size() > 1 && part.startsWith(QLatin1Char('0')))
            return false;
    }
    return true;
}

// Plain hexadecimal groups only: a zone id ("%eth0", "%25x") could carry any
// text into an address built from the host.
bool isBracketedIpv6(const QString& text)
{
    if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')))
        return false;
    const QString inner = text.mid(1, text.size() - 2);
    static const QRegExp groupsRule(QStringLiteral("[0-9A-Fa-f:.]+"));
    QHostAddress address;
    // The static rule is copied because exactMatch() stores its captures in the object it is
    // called on. The protocol test refuses an IPv4 address in brackets, which the character rule
    // lets through.
    return QRegExp(groupsRule).exactMatch(inner) && address.setAddress(inner)
           && address.protocol() == QAbstractSocket::IPv6Protocol;
}

// The host a URL parser finds in "https://<text>/" must be the text itself,
// or a server address built from it would lead somewhere else.
bool urlReadsSameHost(const QString& text)
{
    const QUrl url(QStringLiteral("https://%1/").arg(text), QUrl::StrictMode);
    QString host = text;
    // QUrl::host() gives an IPv6 address without its brackets, so they go before the comparison.
    if (host.startsWith(QLatin1Char('[')))
        host = host.mid(1, host.size() - 2);
    return url.isValid() && url.userInfo().isEmpty() && url.port() == -1
           && url.host(QUrl::FullyEncoded).compare(host, Qt::CaseInsensitive) == 0;
}

bool isHostName(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxHostNameLength)
        return false;
    // Hyphens may stand only inside a label: "a-b" passes, "-ab" and "ab-" do not.
    static const QRegExp labelRule(QStringLiteral("[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"));
    QRegExp label(labelRule);
    const QStringList labels = text.split(QLatin1Char('.'));
    // A doubled or trailing dot leaves an empty label, which the rule refuses.
    for (const QString& part : labels) {
        if (part.size() > kMaxHostLabelLength || !label.exactMatch(part))
            return false;
    }
    return true;
}
} // namespace

QString ZkTools::getHostName()
{
    // The answer is the last part of the home path: "/home/user1" gives "user1".
    return QDir(QDir::homePath()).dirName();
}

bool ZkTools::deleteFileOrFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Fault mended: removing a link to a folder recursively emptied the folder
    // it points to; the link alone is removed.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    return true;
}

QString ZkTools::meetingNumberRegPattern()
{
    // Blanks may surround the number but not split it.
    return QStringLiteral(R"re(^\s*[a-zA-Z0-9\.#\*@]+\s*$)re");
}

bool ZkTools::isFullSpace(const QString& text)
{
    QString copy = text;
    copy.remove(QRegExp(QStringLiteral("\\s")));
    return copy.isEmpty();
}

bool ZkTools::isSupportCharacters(const QString& name, const QString& allowed)
{
    if (allowed.isEmpty())
        return true;

    QString pattern = allowed;
    QRegExp escape(QStringLiteral(R"re((\\u[0-9a-fA-F]{4}))re"));
    int position = escape.indexIn(pattern);
    while (position >= 0) {
        const ushort code = escape.cap(1).mid(2).toUShort(nullptr, 16);
        pattern.replace(position, escape.matchedLength(), QChar(code));
        // One character now stands where the six of the escape were, so the search goes on right
        // behind it.
        position = escape.indexIn(pattern, position + 1);
    }
    // A semicolon left at the end would turn into an empty pair of brackets.
    if (pattern.endsWith(QLatin1Char(';')))
        pattern.chop(1);
    pattern.replace(QLatin1Char(';'), QStringLiteral("]|["));
    pattern = QStringLiteral("([") + pattern + QStringLiteral("])*");
    return QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp).exactMatch(name);
}

int ZkTools::horizontalAdvance(const QFontMetrics& metrics, const QString& text)
{
    return metrics.horizontalAdvance(text, -1);
}

int ZkTools::textWrapContent(QString& text, const QFontMetrics& metrics, int maxWidth)
{
    if (horizontalAdvance(metrics, text) <= maxWidth)
        return 1;

    const QString source = QString(text).replace(kLineBreakTag, QString(kLineFeed));
    QString output;
    // The line holds what has been accepted so far, the word what has come since the last break
    // character; a word joins the line only after both were measured together.
    QString line;
    QString word;
    int lines = 1;
    for (const QChar c : source) {
        if (c == kLineFeed) {
            output += line + word + kLineFeed;
            line.clear();
            word.clear();
            ++lines;
        } else if (isBreakCharacter(c)) {
            // The word is empty when a break character follows another one; then that character
            // itself is measured with the line.
            const int width = horizontalAdvance(metrics, word.isEmpty() ? line + c : line + word);
            if (width > maxWidth) {
                // The word that no longer fits opens the next line, behind a blank. With room for
                // five equally wide characters, "ab cd ef " becomes "ab cd ", a line feed and " ef
                // ".
                output += line + kLineFeed + kBlank;
                line = word;
                word = c;
                ++lines;
            } else {
                word += c;
                line += word;
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!line.isEmpty() || !word.isEmpty())
        output += line + word;
    text = output.isEmpty() ? source : output;
    return lines;
}

QString ZkTools::textWrapContent(const QLabel* label, QString& text)
{
    textWrapContent(text, QFontMetrics(label->font()), label->rect().width());
    // The caller's text has been rewritten as well; the returned string equals it.
    return text;
}

int ZkTools::textWrapContent(QLabel* label, int lineHeight)
{
    QString text = label->text();
    const int lines = textWrapContent(text, QFontMetrics(label->font()), label->rect().width());
    // The height follows from the line count: 3 lines of 20 pixels make 60.
    label->setFixedHeight(lineHeight * lines);
    label->setText(text);
    return lines;
}

qint64 ZkTools::toSecsSinceEpoch(QDateTime time)
{
    return time.toSecsSinceEpoch();
}

bool ZkTools::isBase64(QString text)
{
    // The last group of four is required and may be padded, so "ab==" passes while an empty text
    // or "abc" fails.
    QRegExp rule(QStringLiteral(
        R"re(^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{4}|[A-Za-z0-9+/]{3}=|[A-Za-z0-9+/]{2}==)$)re"));
    return rule.exactMatch(text);
}

QString ZkTools::getCurrentYear()
{
    const QString year = QDateTime::currentDateTime().toString(QStringLiteral("yyyy"));
    // A clock that stands at 1970 yields 2023.
    return year.toInt() < kMinimumYear ? QString::number(kMinimumYear) : year;
}

QFileInfoList ZkTools::searchFileInfoList(const QString& folder, const QString& nameFilter)
{
    // An empty folder name would make QDir list the current directory.
    if (folder.isEmpty() || nameFilter.isEmpty())
        return {};
    return QDir(folder).entryInfoList(QStringList{nameFilter}, QDir::Files, QDir::Name);
}

QStringList ZkTools::searchFileNameList(const QString& folder, const QString& nameFilter)
{
    if (folder.isEmpty() || nameFilter.isEmpty())
        return {};
    return QDir(folder).entryList(QStringList{nameFilter}, QDir::Files, QDir::Name);
}

bool ZkTools::isEnhancePassword(const QString& text)
{
    // The lookaheads each demand one character without consuming it; the closing part takes any
    // characters and only sets the length.
    return _isAcceptable(QStringLiteral(R"re(^(?=.*\w)(?=.*[-().&@?'"#,/+!$%*~`^=_\{\}\|\[\];:]).{8,64}$)re"),
                         text);
}

bool ZkTools::isValidPassword(const QString& text)
{
    // Here the closing class also limits which characters may occur, so a blank is refused
    // whatever else the text holds.
    return _isAcceptable(
        QStringLiteral(
            R"re(^(?=.*\d)(?=.*[a-z])(?=.*[A-Z])[a-zA-Z0-9-\(\).&@?'"#,/+!$%*~`^=_{}|\[\];:]{8,64}$)re"),
        text);
}

bool ZkTools::isValidEmail(const QString& text)
{
    // The part after the @ needs at least one dot, and the text cannot begin with a plus or a dot.
    return _isAcceptable(
        QStringLiteral(R"re(^[a-zA-Z0-9_-][+.a-zA-Z0-9_-]*@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)+$)re"), text);
}

bool ZkTools::isValidPhone(const QString& text)
{
    // The lookahead keeps the general branch from taking what the first one refuses: "+86-123"
    // fails, "+1-123" passes.
    return _isAcceptable(QStringLiteral(R"re(\+86-\d{11}|(?!\+86-)\+\d{1,4}-\d{1,})re"), text);
}

bool ZkTools::isValidServerHost(const QString& text)
{
    bool wellFormed = false;
    static const QRegExp numericRule(QStringLiteral("[0-9.]+"));
    // Digits and dots get a branch of their own because "1.2.3" would satisfy the label rule for
    // names.
    if (text.startsWith(QLatin1Char('[')))
        wellFormed = isBracketedIpv6(text);
    else if (QRegExp(numericRule).exactMatch(text))
        wellFormed = isDottedQuad(text);
    else
        wellFormed = isHostName(text);
    return wellFormed && urlReadsSameHost(text);
}

bool ZkTools::isValidServerPort(const QString& text)
{
    // Five digits at most keep toInt() from overflowing; the range test then refuses 0 and 65536.
    static const QRegExp digitsRule(QStringLiteral("[0-9]{1,5}"));
    if (!QRegExp(digitsRule).exactMatch(text))
        return false;
    const int port = text.toInt();
    return port >= 1 && port <= kMaxPort;
}

bool ZkTools::isWebAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QPair<bool, QString> ZkTools::compressImage(const QString& path, QSize size, qint64 maxBytes)
{
    QPair<bool, QString> result(false, QString());
    // False with an empty path means no copy was attempted; after a failed save the path is filled
    // in.
    if (QFileInfo(path).size() <= maxBytes)
        return result;

    QString suffix;
    const QString copyPath = _compressedCopyPath(path, suffix);
    result.second = copyPath;
    const QByteArray format = suffix.isEmpty() ? QByteArrayLiteral("png") : suffix.toLatin1();

    // A fast scale first, then a smooth one, keeps large pictures cheap to shrink.
    const QImage image = QImage(path)
                             .scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation)
                             .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.first = image.save(copyPath, format.constData(), -1);
    // Runs from 95 down to 0, at most 20 more saves, each from the picture in memory, so losses do
    // not add up.
    for (int quality = 95; result.first && quality >= 0 && QFileInfo(copyPath).size() > maxBytes;
         quality -= 5)
        result.first = image.save(copyPath, format.constData(), quality);
    return result;
}

QString ZkTools::_compressedCopyPath(const QString& path, QString& suffix)
{
    // Fault mended: only a dot in the file name starts a suffix. Taken from a
    // dot in a folder name, the copy path named a file in another folder
    // ("/a.b/photo" to "/a_tmp.b/photo"), which the profile upload deletes when
    // it ends: a file the client never wrote.
    const QString trimmed = path.trimmed();
    const int nameStart = trimmed.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = trimmed.lastIndexOf(QLatin1Char('.'));
    // Without a dot the index is -1 and nameStart is at least 0, so one test covers both a missing
    // dot and a dot in a folder name.
    if (dot < nameStart) {
        suffix.clear();
        return trimmed + QStringLiteral("_tmp");
    }
    suffix = trimmed.mid(dot + 1);
    // "/p/photo.jpg" gives "/p/photo_tmp.jpg" with the suffix "jpg".
    return trimmed.left(dot) + QStringLiteral("_tmp.") + suffix;
}

bool ZkTools::_isAcceptable(const QString& pattern, const QString& text)
{
    // exactMatch() covers the whole text, so a pattern without anchors is held to it as well.
    return QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp).exactMatch(text);
}
