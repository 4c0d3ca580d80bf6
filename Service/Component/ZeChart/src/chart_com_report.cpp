// The log line of a failed control call.
#include "chart_com_report.h"

#include <cstdint>
#include <cstdio>

#include "osl/kernel/debug_output.h"
#include "ze_string.h"

namespace ze_chart {

void LogComError(osl::HRESULT result) {
    char text[80];
    std::snprintf(text, sizeof(text), "COM Error: Error Code: 0x%X\n", static_cast<std::uint32_t>(result));
    osl::OutputDebugStringW(Ze_WString(text, -1, 0));
}

}  // namespace ze_chart
