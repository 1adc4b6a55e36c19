#pragma once

#include <QString>

// A start that cannot use the user's folders (the data folder, the folder of
// the instance lock: another user's, open to others with something of theirs
// in it, read-only, full) or that runs under limits or without fonts the
// client cannot live with ends before it writes a byte, and says why.
namespace ZkStartRefusal {
// Why this start cannot go on; empty when it can. Makes the folders when missing.
QString reason();
// A client already running takes this start's link (or a wake-up) instead:
// what this start cannot use is not its business then. True once delivered;
// false when no client of `appId` listens or it did not take the message.
bool handOver(int argc, char** argv, const QString& appId);
// A client started from a menu has no terminal: the reason goes on the
// terminal and into a message box, and the start ends with 1 once the user
// has closed it, in whatever way. Makes the application object itself: call it instead.
int tell(int& argc, char** argv, const QString& reason);
} // namespace ZkStartRefusal
