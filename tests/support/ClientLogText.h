#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace ZkTest {

// Everything the client wrote to files under its log folder in `home`.
inline QString logFolderText(const QString& home)
{
    QString text;
    QDirIterator it(home + QStringLiteral("/.local/share/mivolane/log"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The lines of `text` that `pattern` matches.
inline QStringList linesMatching(const QString& text, const QRegularExpression& pattern)
{
    QStringList hits;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (pattern.match(line).hasMatch())
            hits << line;
    }
    return hits;
}

// The lines of a run's terminal and log that tell of a fault in the client's
// own calls: an X request on a window already gone, a picture file that is not
// where the client looks, a property a style sheet names that its widget lacks,
// a widget or object call Qt refused.
// The application icon is the installed package's file: a client run from
// the build tree, as the tests run it, finds none there.
inline QStringList faultLines(const QString& text)
{
    QStringList faults = linesMatching(text, QRegularExpression(QStringLiteral("XCB error|BadWindow|Cannot open file|"
                                                                               "does not have a property named|"
                                                                               "QWidget::|QObject::")));
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [](const QString& line) {
                                    return line.contains(QLatin1String(
                                        "/entries/icons/hicolor/scalable/apps/com.mivolane.linuxclient.svg'"));
                                }),
                 faults.end());
    return faults;
}

// The last match of `pattern` in `log`: a place logged again and again counts as it stands last.
inline QRegularExpressionMatch lastMatch(const QString& log, const QString& pattern)
{
    QRegularExpressionMatch last;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(log);
    while (it.hasNext())
        last = it.next();
    return last;
}

} // namespace ZkTest
