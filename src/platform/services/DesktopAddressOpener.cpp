/*
 * Checks an address with IsWebAddress, then passes it to the stored spawner as a single argument
 * for xdg-open. A refusal or a nonzero errno result is logged and returned as false.
 */
#include "platform/services/DesktopAddressOpener.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/services/ProcessSpawn.h"
#include "platform/services/WebAddress.h"

namespace engine {

// Calling an empty std::function throws, so SpawnDetached takes its place.
DesktopAddressOpener::DesktopAddressOpener(Spawner spawner)
    : spawner_(spawner ? std::move(spawner) : Spawner(SpawnDetached)) {}

bool DesktopAddressOpener::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("address opener: refused \"" + PrintableAddress(address) +
                     "\": only http and https addresses open");
        return false;
    }
    int error = spawner_({"xdg-open", std::string(address)});
    if (error != 0) {
        Log::Warning(std::string("address opener: cannot start xdg-open: ") + std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace engine
