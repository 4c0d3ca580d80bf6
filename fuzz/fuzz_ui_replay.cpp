// Fuzzes the reader of replay files: any bytes either parse into steps or
// are refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "osl/display/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = osl::display::ParseReplay(text, &error);
    if (!script && error.empty())
        __builtin_trap();
    if (script) {
        for (const auto& step : script->steps) {
            for (const auto& chord : step.chords) {
                if (chord.empty())
                    __builtin_trap();
            }
        }
    }
    return 0;
}
