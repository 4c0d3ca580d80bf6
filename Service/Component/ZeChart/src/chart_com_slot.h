// The out slot of a ComPtr as the control's getters take it.
#pragma once

#include "osl/activex/com_ptr.h"

namespace ze_chart {

template <class Interface>
Interface** Slot(osl::ComPtr<Interface>& held) {
    return reinterpret_cast<Interface**>(held.Out());
}

}  // namespace ze_chart
