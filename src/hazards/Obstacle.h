#pragma once
// Marks an obstacle template. What a contact does is the gang's business, by the object's tag.
#include "platform/Component.h"

class Obstacle : public engine::Component {};
