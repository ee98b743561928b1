#pragma once
// The one pick every random-variant component makes: an entry of its list chosen uniformly with the
// shared generator, or none from an empty list.
#include <vector>

#include "platform/Random.h"

template <typename T>
const T* PickRandomVariant(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[size_t(engine::Random::Range(0, int(list.size())))];
}
