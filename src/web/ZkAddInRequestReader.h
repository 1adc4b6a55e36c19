#pragma once

#include <QByteArray>
#include <QList>

// Cuts the calendar add-in's byte stream into requests. The add-in writes
// bare JSON objects with no framing, and TCP may split one over several
// reads or join two in one: each complete top-level object, found by its
// braces outside strings, is one request. Bytes between objects are skipped.
class ZkAddInRequestReader
{
public:
    // What one connection may hold of an unfinished request.
    static constexpr int kMaxPending = 64 * 1024;

    // False when the unfinished request would grow past the cap: the link
    // is then to be dropped, and the reader starts empty.
    bool append(const QByteArray& bytes);
    // The complete requests read so far, oldest first.
    QList<QByteArray> takeRequests();
    void clear();

private:
    QByteArray m_pending;
    QList<QByteArray> m_complete;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
};
