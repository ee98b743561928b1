/*
 * Gives both stick images one colour, skipping an empty reference.
 */
#include "ui/JoyStickHolder.h"

#include "platform/ui/Image.h"

void JoyStickHolder::ChangeStickColor(engine::Color value) {
    for (const engine::Ref<engine::Image>* image : {&image1, &image2})
        if (engine::Image* i = image->get()) i->color = value;
}
