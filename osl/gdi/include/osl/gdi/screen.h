// The device screen's size, from the setting ZE_SCREEN ("WIDTHxHEIGHT");
// 240x320 when the setting is absent or not of that form.
#pragma once

#include <string>

#include "osl/types.h"

namespace osl {

SIZE ScreenSize();
// Why ZE_SCREEN is not read as the screen's size (its text, the form it
// should have and the size used instead); empty when it is unset or read.
std::string ScreenSettingProblem();

}  // namespace osl
