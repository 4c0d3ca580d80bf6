// The report of a failed call into the chart control: one line in the
// debugger log with the result code, after which the caller carries on. A
// message box per failure would stop the user once for every point of a
// large fill.
#pragma once

#include "osl/activex/com.h"

namespace ze_chart {

// Writes "COM Error: Error Code: 0x%X" and a line break to the log.
void LogComError(osl::HRESULT result);

}  // namespace ze_chart
