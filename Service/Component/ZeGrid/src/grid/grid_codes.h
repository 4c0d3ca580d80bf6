// The result codes the grid reports (texts in the class library's table).
#pragma once

#include "ze_component_codes.h"
#include "ze_context_codes.h"
#include "ze_dataset_codes.h"

// A property read that failed (the Contents text could not be written).
inline constexpr int ze_GridErrGetValue = static_cast<int>(0x83b01031);
// An edit whose record was deleted or replaced before its text could be
// written, or whose cell a script's write replaced: the code every control
// reports its lost typed text with.
inline constexpr int ze_GridErrEditLost = ze_ErrTypedTextLost;
