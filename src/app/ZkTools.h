#pragma once

#include <QDateTime>
#include <QFileInfoList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;
class QUrl;

// Stateless helpers shared by the windows and the SDK bridge: the rules for
// what users type, text wrapping to a pixel width, and small file chores.
class ZkTools
{
public:
    ZkTools() = delete;

    // The name of the user's home folder, used to prefill display names.
    static QString getHostName();
    // Whether something existed at path; a folder goes with all its contents.
    static bool deleteFileOrFolder(const QString& path);
    static QString meetingNumberRegPattern();
    static bool isFullSpace(const QString& text);
    // `allowed` is the service's list of character-class bodies separated by
    // ";", with \uXXXX escapes; an empty list allows every name.
    static bool isSupportCharacters(const QString& name, const QString& allowed);
    static int horizontalAdvance(const QFontMetrics& metrics, const QString& text);

    // Wraps text in place for a plain-text label; returns the number of lines.
    static int textWrapContent(QString& text, const QFontMetrics& metrics, int maxWidth);
    static QString textWrapContent(const QLabel* label, QString& text);
    // Wraps the label's own text and sizes the label to lineHeight per line.
    static int textWrapContent(QLabel* label, int lineHeight);

    static qint64 toSecsSinceEpoch(QDateTime time);
    static bool isBase64(QString text);
    // Never earlier than "2023", so a machine with a wrong clock shows a sane year.
    static QString getCurrentYear();
    static QFileInfoList searchFileInfoList(const QString& folder, const QString& nameFilter);
    static QStringList searchFileNameList(const QString& folder, const QString& nameFilter);

    static bool isEnhancePassword(const QString& text);
    static bool isValidPassword(const QString& text);
    static bool isValidEmail(const QString& text);
    static bool isValidPhone(const QString& text);

    // A host name, a dotted IPv4 address or a bracketed IPv6 address: what can
    // stand before ":port" in a server address.
    static bool isValidServerHost(const QString& text);
    // A decimal port number from 1 to 65535.
    static bool isValidServerPort(const QString& text);
    // An absolute http or https address with a host: what may be fetched on
    // the server's word, unlike a file of this machine or any other scheme.
    static bool isWebAddress(const QUrl& url);

    // Writes a copy of the image no larger than maxBytes beside it. Returns
    // whether the copy was saved and its path; false and an empty path when
    // the image is small enough as it is.
    static QPair<bool, QString> compressImage(const QString& path, QSize size, qint64 maxBytes);

private:
    static bool _isAcceptable(const QString& pattern, const QString& text);
    static QString _compressedCopyPath(const QString& path, QString& suffix);
};
