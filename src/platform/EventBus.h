#pragma once
// Synchronous typed events: Trigger calls every registered listener before it returns. Listeners may
// register or unregister during a delivery: one removed during delivery is not called afterwards; one
// added during delivery first hears the next event.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void OnEvent(const T& event) = 0;
};

template <typename T>
class EventBus {
public:
    static void Register(EventListener<T>* listener) {
        auto& l = Listeners();
        if (listener && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
    }
    static void Unregister(EventListener<T>* listener) {
        auto& l = Listeners();
        auto it = std::find(l.begin(), l.end(), listener);
        if (it == l.end()) return;
        if (Depth() > 0) {
            *it = nullptr;  // compacted once the delivery is over
        } else {
            l.erase(it);
        }
    }
    static void Trigger(const T& event) {
        auto& l = Listeners();
        ++Depth();
        size_t count = l.size();
        for (size_t i = 0; i < count && i < l.size(); ++i)
            if (l[i]) l[i]->OnEvent(event);
        if (--Depth() == 0) l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
    }
    static size_t ListenerCount() {
        auto& l = Listeners();
        return size_t(std::count_if(l.begin(), l.end(), [](auto* p) { return p != nullptr; }));
    }
    static void Clear() { Listeners().clear(); }

private:
    static std::vector<EventListener<T>*>& Listeners() {
        static std::vector<EventListener<T>*> listeners;
        return listeners;
    }
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
};

}  // namespace engine
