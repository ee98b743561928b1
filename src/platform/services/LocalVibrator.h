#pragma once
// A desktop has no vibrator: requests are kept so the developer overlay can show a pulse for each one.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/services/IVibrator.h"

namespace engine {

struct VibrationRequest {
    int64_t milliseconds = 0;
    double time = 0;  // seconds on the vibrator's clock when it was asked for
};

class LocalVibrator final : public IVibrator {
public:
    using Clock = std::function<double()>;  // seconds; default: a steady clock
    static constexpr size_t kKeptRequests = 16;

    explicit LocalVibrator(Clock clock = {});

    void Vibrate(int64_t milliseconds) override;  // 0 or less is ignored

    int RequestCount() const { return count_; }  // every request since start-up
    int64_t LastMilliseconds() const { return recent_.empty() ? 0 : recent_.back().milliseconds; }
    double LastRequestTime() const { return recent_.empty() ? 0 : recent_.back().time; }
    const std::deque<VibrationRequest>& Recent() const { return recent_; }  // the last kKeptRequests, oldest first
    bool IsVibrating() const;  // a real vibrator would still be buzzing now
    double Now() const { return clock_(); }

private:
    Clock clock_;
    int count_ = 0;
    std::deque<VibrationRequest> recent_;
};

}  // namespace engine
