/*
 * Provides vibration, sharing, address opening and notifications through the browser. The first
 * three are stateless classes that check or adjust their input in C++ and then call a JavaScript
 * function, which catches exceptions so that a browser refusal does not stop the game.
 * InstallWebServices hands one of each to Services, and only the notifications use the storage it
 * receives.
 */
#include "platform/backend/web/WebServices.h"

#include <algorithm>
#include <string>

#include <emscripten/emscripten.h>

#include "platform/Log.h"
#include "platform/backend/web/WebNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"

namespace engine {
namespace {

EM_JS(void, vantorro_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

// 1 when handed to the share sheet, 2 when copied to the clipboard, 0 when the browser has neither. The
// promises settle later; a cancelled sheet or a refused copy is no error for the game.
EM_JS(int, vantorro_share, (const char* title, const char* text, const char* url), {
    var data = {title: UTF8ToString(title), text: UTF8ToString(text)};
    var link = UTF8ToString(url);
    if (link) data.url = link;
    try {
        // A browser may have share without canShare; it is then tried without asking first.
        if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
            navigator.share(data).catch(function() {});
            return 1;
        }
        if (navigator.clipboard && navigator.clipboard.writeText) {
            // The clipboard takes a single text, so the link is appended after a space.
            navigator.clipboard.writeText(link ? data.text + " " + link : data.text).catch(function() {});
            return 2;
        }
    } catch (e) {
    }
    return 0;
});

EM_JS(int, vantorro_open, (const char* address), {
    try {
        // With noopener, window.open returns null even when the tab opens, so its result cannot be
        // tested. The 1 below means only that the call did not throw.
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

void WebVibrator::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    // The cap is applied in 64 bits before narrowing, so a huge value becomes 10000 instead of
    // wrapping in the int.
    vantorro_vibrate(int(std::min<int64_t>(milliseconds, 10000)));
}

void WebShareSheet::Share(const ShareContent& content) {
    // A link the browser would refuse (not http/https) travels inside the text instead.
    std::string text = content.text;
    std::string link = content.link;
    if (!link.empty() && !IsWebAddress(link)) {
        // The text "Hi" with the refused link "game:42" becomes "Hi game:42"; with no text it is
        // just "game:42". Clearing the link then keeps it out of the share data's url.
        text += (text.empty() ? "" : " ") + link;
        link.clear();
    }
    const int how = vantorro_share(content.subject.c_str(), text.c_str(), link.c_str());
    if (how == 0) Log::Info("share: this browser has no share sheet or clipboard; nothing was shared");
}

bool WebAddressOpener::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("address opener: refused \"" + PrintableAddress(address) + "\" (only http and https addresses open)");
        return false;
    }
    // The view may not end in a zero, which the JavaScript side needs to find the end of the
    // address.
    const std::string copy(address);
    if (!vantorro_open(copy.c_str())) {
        Log::Warning("address opener: the browser did not open \"" + PrintableAddress(address) + "\"");
        return false;
    }
    return true;
}

void InstallWebServices(std::shared_ptr<WebStorage> storage) {
    Services::SetVibrator(std::make_unique<WebVibrator>());
    Services::SetShareSheet(std::make_unique<WebShareSheet>());
    Services::SetAddressOpener(std::make_unique<WebAddressOpener>());
    Services::SetNotifications(MakeWebNotifications(std::move(storage)));
}

}  // namespace engine
