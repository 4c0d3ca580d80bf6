// The message box of a failed control call.
#include "chart_com_report.h"

#include <cstdint>
#include <cstdio>

#include "osl/ui/msgbox.h"
#include "ze_string.h"

namespace ze_chart {

void ShowComError(osl::HRESULT result) {
    char text[80];
    std::snprintf(text, sizeof(text), "Error Code: 0x%X", static_cast<std::uint32_t>(result));
    const Ze_WString message(text, -1, 0);
    (void)osl::MessageBox(nullptr, message, u"COM Error", osl::MB_OK);
}

}  // namespace ze_chart
