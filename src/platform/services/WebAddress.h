#pragma once
// Which addresses the game may hand to the platform's browser.
#include <string>
#include <string_view>

namespace engine {

// True for an absolute http or https address: the scheme (matched without regard to case) followed by
// "://" and a host, with no space and no control character anywhere, and valid UTF-8 throughout.
// Everything else (javascript:, file:, mailto:, relative paths, leading blanks) is false. Such an address cannot start with '-', so no
// program it is passed to can mistake it for an option.
bool IsWebAddress(std::string_view address);

// The address made safe for one log line: control characters and bytes above 0x7e are written as \xHH,
// and very long addresses are cut.
std::string PrintableAddress(std::string_view address);

}  // namespace engine
