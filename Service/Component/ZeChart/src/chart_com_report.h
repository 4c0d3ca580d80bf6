// The report of a failed call into the chart control: a message box with
// the result code, after which the caller carries on.
#pragma once

#include "osl/activex/com.h"

namespace ze_chart {

// Shows "Error Code: 0x%X" with the caption "COM Error" (no owner, OK).
void ShowComError(osl::HRESULT result);

}  // namespace ze_chart
