// The app inside a browser page: the page calls one loop pass per animation frame, and the
// page's own events (back button, visibility) reach the app through here.
#pragma once

#include <memory>

namespace tb {

class AppHost;

// Hands `host` to the browser for the rest of the page's life and returns at once, so that main
// can return: from then on the browser steps the app once per animation frame. `owner` keeps the
// host and everything it uses alive (on the heap: main's stack does not outlive main).
void RunInBrowser(AppHost& host, std::shared_ptr<void> owner);

}  // namespace tb
