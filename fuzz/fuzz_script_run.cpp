// Script text of any shape is parsed and run: its global declarations, then
// its function main when it has one, with the outside context of the script
// runner (trace output dropped). A budget of statements ends endless loops
// deterministically, and one on the length of joined values ends loops
// that double a text; the time limit behind them only guards against
// single statements that are slow. The bytes are read as UTF-8, as the runner
// reads script files.
#include <cstddef>
#include <cstdint>

#include "script_engine.h"
#include "script_host.h"

namespace {

constexpr long long kMaxSteps = 20000;
constexpr int kMaxMilliseconds = 5000;
// Joins that double a text in a loop stop here instead of filling memory.
constexpr int kMaxValueLength = 1 << 20;
// Longer scripts add statements, not behaviour worth the time.
constexpr std::size_t kMaxInput = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput)
        return 0;
    const Ze_WString text(reinterpret_cast<const char*>(data), int(size), 65001);

    ze_script_host::TraceContext context(nullptr);
    Ze_Script script(&context);
    Ze_WStrList errors;
    if (script.Parse(text, nullptr, &errors).GetLastCode() != 0)
        return 0;
    script.SetRunLimit(kMaxSteps, kMaxMilliseconds, kMaxValueLength);
    script.ExecGlobal();
    Ze_Variant ret;
    if (script.GetFunc(Ze_WString(u"main")) != nullptr)
        script.ExecFunc(Ze_WString(u"main"), nullptr, ret);
    return 0;
}
