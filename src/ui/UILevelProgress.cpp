/*
 * Reached steps are marked by sprite and the current one by colour; null images are skipped.
 */
#include "ui/UILevelProgress.h"

#include <algorithm>

#include "platform/ui/Image.h"

void UILevelProgress::SetImageActive(int value) {
    if (levelsimages.empty()) return;
    // With 5 images a value of 7 becomes 4: images 0 to 3 get the sprite and image 4 turns white.
    // The empty test must come first, or the upper bound would be -1.
    const int n = std::clamp(value, 0, int(levelsimages.size()) - 1);
    for (int i = 0; i < n; ++i)
        if (engine::Image* image = levelsimages[size_t(i)].get()) image->sprite = activeSprite;
    if (engine::Image* current = levelsimages[size_t(n)].get()) current->color = engine::Colors::kWhite;
}

void UILevelProgress::ActivateLast() {
    for (const engine::Ref<engine::Image>& step : levelsimages)
        if (engine::Image* image = step.get()) image->sprite = activeSprite;
}
