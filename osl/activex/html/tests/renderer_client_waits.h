// What the tests of a renderer client share: settings in the environment
// for a scope, and the client's next event, waited for (bounded far past
// any deadline of the tests; no timing).
#pragma once

#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "renderer_client/renderer_client_internal.h"

namespace osl::renderer {

inline constexpr auto kSettleBound = std::chrono::seconds(300);

class ScopedSetting {
public:
    ScopedSetting(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
    ~ScopedSetting() { unsetenv(name_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    const char* name_;
};

inline std::optional<Event> NextEvent(Client& client) {
    const auto until = std::chrono::steady_clock::now() + kSettleBound;
    std::optional<Event> event;
    while (!(event = client.Take()) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return event;
}

}  // namespace osl::renderer
