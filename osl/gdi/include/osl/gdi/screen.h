// The device screen's size, from the setting ZE_SCREEN ("WIDTHxHEIGHT");
// 240x320 when the setting is absent or not of that form.
#pragma once

#include "osl/types.h"

namespace osl {

SIZE ScreenSize();

}  // namespace osl
