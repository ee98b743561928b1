#pragma once
// The browser's localStorage (emscripten builds only). Each call goes straight to the browser, which
// keeps a key's text all or nothing; the browser writes it to disk on its own schedule.
#include <memory>

#include "platform/backend/web/WebStorage.h"

namespace engine {

std::shared_ptr<WebStorage> BrowserLocalStorage();

}  // namespace engine
