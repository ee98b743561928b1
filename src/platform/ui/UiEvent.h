#pragma once
// A list of listeners bound to a UI event (a button's click, a slider's change).
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;  // a listener may rebind the event
        for (auto& fn : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace engine
