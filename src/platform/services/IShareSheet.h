#pragma once
// The platform's share sheet: the player picks an app to send a message with a link. Reached through
// Services::ShareSheet().
#include <string>

namespace engine {

struct ShareContent {
    std::string subject{};  // the message's title (an e-mail's subject line)
    std::string text{};
    std::string link{};  // an address added after the text
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void Share(const ShareContent& content) = 0;  // returns at once; the sheet is the platform's
};

}  // namespace engine
