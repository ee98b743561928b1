/*
 * Redraws the sprite on every enable; an empty list keeps the current one.
 */
#include "scenery/RandomImage.h"

#include "platform/ui/Image.h"
#include "scenery/RandomVariant.h"

void RandomImage::OnEnable() {
    if (const engine::Sprite* sprite = PickRandomVariant(images))
        if (engine::Image* target = image.get()) target->sprite = *sprite;
}
