#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

class QTime;
class QTimer;

// Turns error codes into the texts users see. SDK end reasons ("SIG:402")
// come from an error table with one key-to-text map per language: the one
// built into the program, or a downloaded one laid over it. Result codes of
// the service's account requests come from a fixed list.
class ErrorCodeHelper : public QObject
{
    Q_OBJECT

public:
    static ErrorCodeHelper* instance();

    // Loads the table at path, or the built-in one when no file is there. A
    // file that cannot be read or parsed changes nothing; a language the
    // document lacks keeps its table.
    void initErrorCode(const QString& path);

    // The text of key in the current interface language.
    QString description(const QString& key);
    // "zh_CN" and "zh_TW" pick their tables, any other code the English one.
    // A key the chosen table lacks gives an empty text.
    QString description(const QString& key, QString language);
    bool contains(const QString& key);
    // The version of the downloaded table in use; empty when none is.
    QString version();
    // Where a downloaded table belongs.
    QString cachePath() const;

    QString apiResponseDescription(int code);

    void startCycleCheck();
    void stopCycleCheck();
    // Milliseconds from now to the next daily check at 04:00.
    static int cycleCheckIntervalMs(const QTime& now);

signals:
    void startTimerSignal();

public slots:
    void onTimeOut();

private:
    ErrorCodeHelper();

    void _startTimer();

    QString m_version;
    QMap<QString, QString> m_zhCN;
    QMap<QString, QString> m_zhTW;
    QMap<QString, QString> m_enUS;
    QTimer* m_timer = nullptr;
};
