#pragma once
// The selectable bike colours: the showroom's colour arrows step through LevelManager::colorClasses.
#include "platform/Math.h"
#include "platform/rendering/Material.h"

enum class MaterialColors : int { gray = 0, red = 1, blue = 2, green = 3, pink = 4, yellow = 5 };

struct ColorClass {
    MaterialColors materialColors = MaterialColors::gray;
    engine::Color color{1, 1, 1, 1};  // the showroom swatch
    engine::SharedMaterial mat{};     // the bike material of this colour
};
