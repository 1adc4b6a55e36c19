#pragma once

// Writes one line, `tag`, a blank and the printf-style text, into the SDK log.
// The text is cut to 499 bytes; lines are dropped while the SDK is not running.
// Safe to call from any thread. `level` is accepted for the callers' sake only.
void UILogImpl(const char* tag, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
