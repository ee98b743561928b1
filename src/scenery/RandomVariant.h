#pragma once
// The one pick every random-variant component makes: an entry of its list chosen uniformly with the
// looks' random stream (a look never moves the game's draws), or none from an empty list.
#include <vector>

#include "platform/Random.h"

template <typename T>
const T* PickRandomVariant(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[size_t(engine::Random::Looks().Range(0, int(list.size())))];
}
