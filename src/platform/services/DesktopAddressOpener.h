#pragma once
// The desktop's address opener: hands a checked http/https address to xdg-open as its one argument,
// never through a shell; the default spawner finds xdg-open in the system's directories, not in PATH.
// The spawn is injectable so tests start no browser.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/IAddressOpener.h"

namespace engine {

class DesktopAddressOpener final : public IAddressOpener {
public:
    // Starts argv (argv[0] the program); 0 on success, else an errno value. Default: SpawnDetached.
    using Spawner = std::function<int(const std::vector<std::string>& argv)>;

    explicit DesktopAddressOpener(Spawner spawner = {});

    bool Open(std::string_view address) override;  // runs {"xdg-open", address}; failures are logged

private:
    Spawner spawner_;
};

}  // namespace engine
