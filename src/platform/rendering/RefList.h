#pragma once
// A list of handles to components of one kind (every camera, every light...), kept by the kind itself.
// Entries go stale when their component is destroyed (or the world is reset) and are dropped the next time
// the list is walked, so nobody has to unregister and nothing dangles. A list that is never walked (no
// renderer in a headless run) sheds its stale entries as it grows: it never holds much more than twice the
// live ones.
#include <cstddef>
#include <vector>

#include "platform/Object.h"

namespace engine {

template <typename T>
class RefList {
public:
    void Add(T* item) {
        if (items_.size() >= compactAt_) {
            ForEach([](T&) {});
            compactAt_ = items_.size() * 2 < kMinCompact ? kMinCompact : items_.size() * 2;
        }
        items_.emplace_back(item);
    }

    // Calls fn(T&) for each live entry in the order they were added, dropping stale ones in place (no
    // allocation). Entries added by fn are visited from the next walk on.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        size_t count = items_.size();
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            T* item = items_[i].get();
            if (!item) continue;
            if (kept != i) items_[kept] = items_[i];
            ++kept;
            fn(*item);
        }
        if (kept != count) items_.erase(items_.begin() + long(kept), items_.begin() + long(count));
    }

    size_t size() const { return items_.size(); }  // stale entries included until the next walk

private:
    static constexpr size_t kMinCompact = 64;
    std::vector<Ref<T>> items_;
    size_t compactAt_ = kMinCompact;
};

}  // namespace engine
