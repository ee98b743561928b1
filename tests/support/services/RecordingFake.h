#pragma once
// The base of the services' test fakes: every call a fake receives is recorded, in order, as one readable
// line such as "Load(Interstitial, inter-1)", so a test can assert the exact sequence the game made.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class RecordingFake {
public:
    const std::vector<std::string>& Calls() const { return calls_; }  // every call so far, oldest first
    int Count(std::string_view call) const {                          // calls equal to `call`
        return int(std::count(calls_.begin(), calls_.end(), call));
    }
    void ClearCalls() { calls_.clear(); }

protected:
    // const, so that queries (IsReady, Status) are recorded too
    void Record(std::string call) const { calls_.push_back(std::move(call)); }

private:
    mutable std::vector<std::string> calls_;
};

}  // namespace engine
