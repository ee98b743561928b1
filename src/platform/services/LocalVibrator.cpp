/*
 * Stamps each vibration request with the clock and judges from the newest one whether a pulse
 * would still run; the total keeps counting after old requests leave the list.
 */
#include "platform/services/LocalVibrator.h"

namespace engine {

LocalVibrator::LocalVibrator(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    }
}

void LocalVibrator::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    ++count_;
    recent_.push_back({milliseconds, clock_()});
    if (recent_.size() > kKeptRequests) recent_.pop_front();
}

bool LocalVibrator::IsVibrating() const {
    if (recent_.empty()) return false;
    const VibrationRequest& last = recent_.back();
    // A 30 ms request made at 5.0 counts until just before 5.03.
    return Now() < last.time + double(last.milliseconds) / 1000.0;
}

}  // namespace engine
