#pragma once

#include <QByteArray>
#include <cstdio>

// One figure a line, "name: value (limit L)", and whether it keeps its limit,
// so that a failing figure is seen at once.
inline bool printFigure(const QByteArray& name, double value, double limit, const char* unit = "")
{
    const bool kept = value <= limit;
    std::printf("%s: %.3f%s (limit %.3g%s)%s\n", name.constData(), value, unit, limit, unit, kept ? "" : "  OVER");
    std::fflush(stdout);
    return kept;
}

// The same for a figure that must reach its limit.
inline bool printFloorFigure(const QByteArray& name, double value, double limit, const char* unit = "")
{
    const bool kept = value >= limit;
    std::printf("%s: %.3f%s (limit >= %.3g%s)%s\n", name.constData(), value, unit, limit, unit, kept ? "" : "  UNDER");
    std::fflush(stdout);
    return kept;
}
