#pragma once
// The rate button: a 35 ms buzz and the developer's store page opened in the platform's browser or store
// app. Only http and https addresses are ever opened; anything else is refused with a log line.
#include <string>

#include "platform/Engine.h"

class Rateus_Button : public engine::Component {
public:
    // Settings: the developer's pages on the two stores. Every platform opens androidUrl.
    std::string androidUrl = "https://vantorro.example/developer/android";
    std::string iosUrl = "https://vantorro.example/developer/ios";

    void OnButtonPressed();
};
