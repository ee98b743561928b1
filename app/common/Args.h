#pragma once
// The programs' flags, read one at a time, the same way by the desktop program and the simulator:
//
//   app::Args args(argc, argv);
//   while (args.Next()) {
//       if (args.Is("--frames")) { if (!args.Long(opt.frames, 0, app::kMaxFrames)) return Fail(args.error()); }
//       else ...
//   }
//
// A value is the next argument, unless that is itself a flag ("--json"): then the flag has no value. A
// number is the whole text or nothing: digits with an optional leading minus (no spaces, no plus sign,
// nothing after), within the flag's range.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

inline constexpr long kMaxFrames = 10000000;  // about 46 hours of play at 60 frames a second

// Strict readers of one number; false for anything but the whole text being one.
inline bool ParseLong(const char* text, long& out) {
    const char* digits = text && *text == '-' ? text + 1 : text;
    if (!digits || *digits < '0' || *digits > '9') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno || !end || *end) return false;
    out = v;
    return true;
}

// A decimal or exponent form ("0.25", "1e-3"); no "inf", "nan" or hexadecimal forms.
inline bool ParseDouble(const char* text, double& out) {
    const char* digits = text && *text == '-' ? text + 1 : text;
    if (!digits || !((*digits >= '0' && *digits <= '9') || (*digits == '.' && digits[1] >= '0' && digits[1] <= '9')))
        return false;
    for (const char* p = digits; *p; ++p)
        if (*p == 'x' || *p == 'X') return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (errno || !end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

class Args {
public:
    Args(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // Moves to the next flag; false when there are no more.
    bool Next() {
        if (++index_ >= argc_) return false;
        flag_ = argv_[index_];
        return true;
    }
    const std::string& flag() const { return flag_; }
    bool Is(const char* name) const { return flag_ == name; }

    // The flag's value, taken from the arguments; nullptr (and error() set) when there is none.
    const char* Value(const char* what) {
        const char* next = index_ + 1 < argc_ ? argv_[index_ + 1] : nullptr;
        if (!next || !*next || (next[0] == '-' && next[1] == '-')) {
            error_ = flag_ + " needs " + what;
            return nullptr;
        }
        ++index_;
        return next;
    }
    bool Text(std::string& out, const char* what) {
        const char* v = Value(what);
        if (!v) return false;
        out = v;
        return true;
    }
    bool Long(long& out, long min, long max) {
        const std::string what = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        const char* v = Value(what.c_str());
        long parsed = 0;
        if (!v || !ParseLong(v, parsed) || parsed < min || parsed > max) {
            error_ = flag_ + " needs " + what;
            return false;
        }
        out = parsed;
        return true;
    }
    // `what` describes the range for the message ("a number of seconds from 0.0001 to 1").
    bool Double(double& out, double min, double max, const char* what) {
        const char* v = Value(what);
        double parsed = 0;
        if (!v || !ParseDouble(v, parsed) || !(parsed >= min && parsed <= max)) {
            error_ = flag_ + " needs " + what;
            return false;
        }
        out = parsed;
        return true;
    }
    // A size like "540x960", each side from `min` to `max`.
    bool Size(int& width, int& height, long min, long max) {
        const std::string what =
            "a size like 540x960, each side from " + std::to_string(min) + " to " + std::to_string(max);
        const char* v = Value(what.c_str());
        const std::string text = v ? v : "";
        const size_t x = text.find('x');
        long w = 0, h = 0;
        if (!v || x == std::string::npos || !ParseLong(text.substr(0, x).c_str(), w) ||
            !ParseLong(text.substr(x + 1).c_str(), h) || w < min || h < min || w > max || h > max) {
            error_ = flag_ + " needs " + what;
            return false;
        }
        width = int(w);
        height = int(h);
        return true;
    }

    // Why the last read failed: "--frames needs a whole number from 0 to 10000000".
    const std::string& error() const { return error_; }

private:
    int argc_;
    char** argv_;
    int index_ = 0;
    std::string flag_;
    std::string error_;
};

}  // namespace app
