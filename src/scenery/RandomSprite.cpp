/*
 * Picks again on each enable; an empty list or missing target leaves the sprite alone.
 */
#include "scenery/RandomSprite.h"

#include "platform/rendering/SpriteRenderer.h"
#include "scenery/RandomVariant.h"

void RandomSprite::OnEnable() {
    if (const engine::Sprite* sprite = PickRandomVariant(images))
        if (engine::SpriteRenderer* target = image.get()) target->sprite = *sprite;
}
