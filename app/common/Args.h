#pragma once
// Reading the programs' flag values: whole numbers and numbers, the whole text or nothing.
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

inline bool ParseLong(const char* text, long& out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || end == text) return false;
    out = v;
    return true;
}

inline bool ParseDouble(const char* text, double& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (errno || !end || *end || end == text || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace app
