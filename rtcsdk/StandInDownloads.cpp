/*
 * Answers download requests by writing a file into a folder the caller names and describing the
 * outcome in a status record. fetch() checks the address, the failing texts and the folder in that
 * order, then draws a picture whose colour and letters depend only on the address. storeAnswer()
 * saves bytes that were received elsewhere instead. Both name the file by digestName(), so a
 * repeated download overwrites the earlier file. load() fills the failing texts that fetch()
 * consults.
 */
#include "StandInDownloads.h"

#include "StandInFont.h"
#include "StandInPng.h"
#include "StandInScenarioFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextCodec>
#include <QUrl>

namespace {
constexpr int kSide = 96;
// Each font pixel becomes a 5 x 5 block, so two glyphs take (2 * 6 - 1) * 5 = 55 of the 96 pixels.
constexpr int kGlyphScale = 5;

struct Rgb
{
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// Indexed by the first digest byte modulo the number of entries, so changing the count or the
// order recolours the pictures of known addresses.
const Rgb kPalette[] = {{0xC6, 0x28, 0x28}, {0x28, 0x35, 0x93}, {0x00, 0x69, 0x5C}, {0xEF, 0x6C, 0x00},
                        {0x6A, 0x1B, 0x9A}, {0x15, 0x65, 0xC0}, {0x2E, 0x7D, 0x32}, {0x5D, 0x40, 0x37}};

class Square
{
public:
    // Pixels lie row by row from the top, three bytes each without padding; _fillWhite() computes
    // its offsets from this layout.
    explicit Square(Rgb background) : m_rgb(size_t(kSide) * kSide * 3)
    {
        for (size_t i = 0; i < m_rgb.size(); i += 3) {
            m_rgb[i] = background.red;
            m_rgb[i + 1] = background.green;
            m_rgb[i + 2] = background.blue;
        }
    }

    // White text centred in the square.
    void drawCentred(const std::string& text)
    {
        const int count = int(text.size());
        if (count == 0)
            return;
        // The blank column after the last glyph is left out, or the text would sit left of centre.
        // One letter is 25 wide and starts at (96 - 25) / 2 = 35.
        const int width = (count * StandInFont::kAdvance - 1) * kGlyphScale;
        int x = (kSide - width) / 2;
        const int y = (kSide - StandInFont::kHeight * kGlyphScale) / 2;
        for (char character : text) {
            // Going through uint8_t keeps a byte above 127 from being sign-extended into a huge
            // code point.
            const uint8_t* rows = StandInFont::glyph(char32_t(uint8_t(character)));
            for (int row = 0; row < StandInFont::kHeight; ++row) {
                for (int column = 0; column < StandInFont::kWidth; ++column) {
                    // The mask moves right with the column: 0x10 for column 0, 0x01 for column 4.
                    if (rows[row] & (0x10 >> column))
                        _fillWhite(x + column * kGlyphScale, y + row * kGlyphScale);
                }
            }
            x += StandInFont::kAdvance * kGlyphScale;
        }
    }

    const std::vector<unsigned char>& rgb() const { return m_rgb; }

private:
    void _fillWhite(int left, int top)
    {
        for (int y = top; y < top + kGlyphScale && y < kSide; ++y) {
            for (int x = left; x < left + kGlyphScale && x < kSide; ++x) {
                // Text wider than the square starts left of it: four glyphs are 115 wide and start
                // at -9. Without this check such pixels would land in the row above.
                if (x < 0 || y < 0)
                    continue;
                const size_t at = (size_t(y) * kSide + size_t(x)) * 3;
                m_rgb[at] = m_rgb[at + 1] = m_rgb[at + 2] = 0xFF;
            }
        }
    }

    std::vector<unsigned char> m_rgb;
};

// Builds the answer of fetch(). A failure passes an empty path but still carries the address and
// the digest name.
KorvSDK::ZkDownloadStatusInfo status(int code, const std::string& url, const QString& path, const QString& name)
{
    KorvSDK::ZkDownloadStatusInfo info;
    info.status = code;
    info.url = KorvSDK::ZkString(url.c_str());
    // Where Qt offers no GBK codec, the path falls back to the local 8-bit encoding.
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    const QString native = QDir::toNativeSeparators(path);
    info.localPath = KorvSDK::ZkString((gbk ? gbk->fromUnicode(native) : native.toLocal8Bit()).constData());
    info.fileName = KorvSDK::ZkString(name.toUtf8().constData());
    return info;
}
} // namespace

bool StandInDownloads::load(const QString& path, QString& error)
{
    *this = StandInDownloads();
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::readObject(path, "downloads", object, error);
    // An absent object is no error: the defaults restored above stand and the result is true.
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    // Filled aside and assigned at the end, so a bad text late in the list leaves no half-loaded
    // settings.
    StandInDownloads loaded;
    // Capped like the other delays, so that a slip cannot hang the client.
    loaded.delayMs = qBound(0, object.value(QLatin1String("delayMs")).toInt(0), 10000);
    for (const QJsonValue& text : object.value(QLatin1String("failing")).toArray()) {
        // An empty text is refused because find() matches it in every address, which would make
        // each download fail.
        if (!text.isString() || text.toString().isEmpty()) {
            error = QStringLiteral("\"downloads.failing\" holds only non-empty texts");
            return false;
        }
        loaded.failing.push_back(text.toString().toStdString());
    }
    *this = loaded;
    return true;
}

KorvSDK::ZkDownloadStatusInfo StandInDownloads::storeAnswer(const std::string& url, int httpStatus,
                                                           const std::string& body, const std::string& fileName,
                                                           const QString& directory)
{
    KorvSDK::ZkDownloadStatusInfo info;
    // Starts as failed, so the early return below reports the address without a path or name.
    info.status = kFailed;
    info.url = KorvSDK::ZkString(url.c_str());
    const QString path = QDir(directory).filePath(digestName(url));
    QFile file(path);
    // The order matters: opening truncates, so an answer other than 200 must be ruled out first to
    // leave an earlier copy untouched.
    if (httpStatus != 200 || !QFileInfo(directory).isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(body.data(), qint64(body.size())) != qint64(body.size()))
        return info;
    // Closing flushes the buffered bytes before the path is reported.
    file.close();
    info.status = kFinished;
    QTextCodec* gbk = QTextCodec::codecForName("GBK");
    const QString native = QDir::toNativeSeparators(path);
    info.localPath = KorvSDK::ZkString((gbk ? gbk->fromUnicode(native) : native.toLocal8Bit()).constData());
    // The service passes the disposition's name on as it stands, quotes included.
    info.fileName = KorvSDK::ZkString(("\"" + fileName + "\"").c_str());
    return info;
}

QString StandInDownloads::digestName(const std::string& url)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Md5).toHex());
}

std::string StandInDownloads::initialsOf(const std::string& url)
{
    // Only the last suffix is dropped: "/a/team-photo.png" gives "team-photo" and so "TP".
    const QString base = QFileInfo(QUrl(QString::fromStdString(url)).path()).completeBaseName();
    std::string initials;
    bool wordStart = true;
    for (const QChar character : base) {
        const bool letter = character.unicode() < 128 && character.isLetterOrNumber();
        if (letter && wordStart && initials.size() < 2)
            initials += char(character.toUpper().unicode());
        // Everything but ASCII letters and digits separates words, and a digit continues one:
        // "a1b" yields just "A".
        wordStart = !letter;
    }
    return initials.empty() ? std::string("?") : initials;
}

KorvSDK::ZkDownloadStatusInfo StandInDownloads::fetch(const std::string& url, const QString& directory) const
{
    const QString name = digestName(url);
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // The service fetches web addresses only, never files of this machine.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return status(kFailed, url, QString(), name);
    // The match is case-sensitive and covers the whole address, query included.
    for (const std::string& text : failing) {
        if (url.find(text) != std::string::npos)
            return status(kFailed, url, QString(), name);
    }
    if (!QFileInfo(directory).isDir())
        return status(kFailed, url, QString(), name);

    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Md5);
    // The first digest byte picks the colour, for example 0xC9 = 201, and 201 % 8 = 1. The cast
    // matters where char is signed, as a negative byte would give a wrong index.
    Square square(kPalette[uint8_t(digest.at(0)) % (sizeof(kPalette) / sizeof(kPalette[0]))]);
    square.drawCentred(initialsOf(url));
    const QByteArray png = StandInPng::encodeRgb(kSide, kSide, square.rgb());

    const QString path = QDir(directory).filePath(name);
    QFile file(path);
    // A short write counts as a failure too. On success the file is closed when it leaves scope,
    // before the caller receives the status.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size())
        return status(kFailed, url, QString(), name);
    return status(kFinished, url, path, name);
}
