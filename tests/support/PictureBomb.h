#pragma once

#include <QString>

namespace ZkTest {
// Writes a PNG of side x side black RGB pixels, deflated as it is made: a
// 16000x16000 one takes about 750 KB on disk and a gigabyte once decoded.
bool writePictureBomb(const QString& path, int side);
// Resident memory of this process, and its peak since the last reset, in bytes.
qint64 residentBytes();
qint64 peakResidentBytes();
void resetPeakResident();
} // namespace ZkTest
