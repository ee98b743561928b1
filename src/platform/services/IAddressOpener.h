#pragma once
// Opens a web address in the platform's browser (or the store app it leads to). Reached through
// Services::AddressOpener().
#include <string_view>

namespace engine {

class IAddressOpener {
public:
    virtual ~IAddressOpener() = default;
    // Only http and https addresses are opened (see IsWebAddress); anything else is refused with a log
    // line. True when the address was handed to the browser.
    virtual bool Open(std::string_view address) = 0;
};

}  // namespace engine
