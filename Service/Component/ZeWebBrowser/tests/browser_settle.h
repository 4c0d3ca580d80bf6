// Waits for the browser control's renderer: takes the thread's messages
// until the control has nothing in hand (bounded far past any deadline; no
// timing is measured).
#pragma once

#include <chrono>
#include <thread>

#include "osl/ui/message_loop.h"
#include "web_browser.h"

inline bool SettleBrowser(const Ze_WebBrowser& browser) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        osl::MSG message;
        while (osl::PeekMessage(&message, nullptr, 0, 0, osl::PM_REMOVE))
            osl::DispatchMessage(&message);
        if (browser.GetBrowser() == nullptr || !browser.GetBrowser()->Busy())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}
