#pragma once

#include <QString>
#include <QtGlobal>

// Where the client's messages go. Qt's own messages and the client's
// diagnostics (qDebug, qWarning and the like) go into the client's log, not
// to the terminal: a user reads the terminal, the log serves diagnosis. What
// a user must see on the terminal goes through tellUser().
//
// With the environment variable ZK_LOG_TO_TERMINAL set, every message goes to
// the terminal as well (for developers).
namespace ZkMessageLog {
// Call once, first thing in main. Returns the handler it replaced.
QtMessageHandler install();
// One line for the user on the terminal; it goes into the log too.
void tellUser(const QString& text);
} // namespace ZkMessageLog
