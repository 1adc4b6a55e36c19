#include "SdkLogFile.h"

#include <QDateTime>

bool SdkLogFile::open(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The log names the account, its server and contacts.
    m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void SdkLogFile::write(const char* text)
{
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")).toLatin1();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file.isOpen())
        return;
    m_file.write(stamp);
    m_file.write(text);
    m_file.write("\n");
    m_file.flush();
}

void SdkLogFile::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file.close();
}
