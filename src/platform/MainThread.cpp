#include "platform/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
struct Posted {
    std::function<void()> fn;
    double delay;        // seconds, counted from the first time the queue sees it
    double due = -1;     // real time at which it runs, set when first seen
};
std::mutex gMutex;
std::vector<Posted> gPending;
std::vector<Posted> gWaiting;
}  // namespace

void PostToMainThread(std::function<void()> fn, double delayRealSeconds) {
    std::lock_guard lock(gMutex);
    gPending.push_back({std::move(fn), delayRealSeconds});
}

void RunMainThreadQueue(double now) {
    {
        std::lock_guard lock(gMutex);
        for (auto& p : gPending) {
            p.due = now + p.delay;
            gWaiting.push_back(std::move(p));
        }
        gPending.clear();
    }
    if (gWaiting.empty()) return;
    // Take the due calls out first: a call may post more, which must wait for the next frame.
    std::vector<Posted> due;
    for (size_t i = 0; i < gWaiting.size();) {
        if (gWaiting[i].due <= now + 1e-9) {
            due.push_back(std::move(gWaiting[i]));
            gWaiting.erase(gWaiting.begin() + long(i));
        } else {
            ++i;
        }
    }
    for (auto& p : due) p.fn();
}

void ClearMainThreadQueue() {
    std::lock_guard lock(gMutex);
    gPending.clear();
    gWaiting.clear();
}

}  // namespace engine
