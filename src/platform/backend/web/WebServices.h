#pragma once
// The browser's versions of the outside services (emscripten builds only):
//   vibrator      navigator.vibrate where the browser has it (phones), else nothing;
//   share sheet   navigator.share (the phone's sheet), else the text and link copied to the clipboard;
//   opener        window.open in a new tab, for http and https addresses only (IsWebAddress);
//   notifications the stored schedule kept in localStorage (WebNotifications.h).
// The browser allows sharing, copying and opening tabs only shortly after a tap; the game calls them from
// a button's click, in the frame right after the tap, which is within that window.
#include <memory>

#include "platform/backend/web/WebStorage.h"
#include "platform/services/IAddressOpener.h"
#include "platform/services/IShareSheet.h"
#include "platform/services/IVibrator.h"

namespace engine {

class WebVibrator final : public IVibrator {
public:
    void Vibrate(int64_t milliseconds) override;  // capped at 10 s, as a phone would
};

class WebShareSheet final : public IShareSheet {
public:
    void Share(const ShareContent& content) override;
};

class WebAddressOpener final : public IAddressOpener {
public:
    bool Open(std::string_view address) override;  // false (with a log line) for anything but http/https
};

// Installs all four into Services; the notification schedule's file goes in the page's memory file system.
void InstallWebServices(std::shared_ptr<WebStorage> storage);

}  // namespace engine
