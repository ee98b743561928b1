#pragma once
// Praise words a screen may show; a data asset, read by no game code.
#include <string>
#include <vector>

struct Words_Data {
    std::vector<std::string> goodWords;
};
