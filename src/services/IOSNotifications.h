#pragma once
// The reminder texts for a phone build of the other platform; it schedules nothing here.
#include <string>
#include <vector>

#include "platform/Engine.h"

class IOSNotifications : public engine::Component {
public:
    std::vector<std::string> titleVariations;  // scene-set
    std::vector<std::string> textVariations;   // scene-set
};
