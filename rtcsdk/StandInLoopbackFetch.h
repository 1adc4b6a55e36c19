#pragma once

#include <QString>

// Fetches a page of a server on this machine ("http://127.0.0.1:<port>/<path>")
// into a file, for the stand-in service's downloads that a test serves. Other
// hosts are refused; the answer is capped in size and time.
namespace StandInLoopbackFetch {

bool isLoopbackAddress(const QString& address);
// Writes the body of a 200 answer to `target`; false, with nothing written,
// for any other answer, a refused address, or a fetch over its limits.
bool fetch(const QString& address, const QString& target);

} // namespace StandInLoopbackFetch
