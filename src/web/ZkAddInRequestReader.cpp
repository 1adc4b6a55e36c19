/*
 * Scans the stream byte by byte. Depth, string state and the partial object live in members, so an
 * object split over two append calls continues where it stopped.
 */
#include "web/ZkAddInRequestReader.h"

bool ZkAddInRequestReader::append(const QByteArray& bytes)
{
    for (const char byte : bytes) {
        if (m_depth == 0) {
            // Between requests: only an opening brace starts one.
            if (byte != '{')
                continue;
            m_pending.clear();
            m_inString = false;
            m_escaped = false;
        }
        m_pending.append(byte);
        if (m_inString) {
            // The byte after a backslash is taken as plain, so an escaped quote does not end the
            // string.
            if (m_escaped)
                m_escaped = false;
            else if (byte == '\\')
                m_escaped = true;
            else if (byte == '"')
                m_inString = false;
        } else if (byte == '"') {
            m_inString = true;
        } else if (byte == '{' || byte == '[') {
            // Braces and brackets share one count: {"a":[1]} goes 1, 2, 1, 0.
            ++m_depth;
        } else if (byte == '}' || byte == ']') {
            if (--m_depth == 0) {
                m_complete.append(m_pending);
                m_pending.clear();
            }
        }
        if (m_pending.size() > kMaxPending) {
            // This also drops complete requests not yet taken, including those from this call.
            clear();
            return false;
        }
    }
    return true;
}

QList<QByteArray> ZkAddInRequestReader::takeRequests()
{
    QList<QByteArray> requests;
    requests.swap(m_complete);
    return requests;
}

void ZkAddInRequestReader::clear()
{
    m_pending.clear();
    m_complete.clear();
    m_depth = 0;
    m_inString = false;
    m_escaped = false;
}
