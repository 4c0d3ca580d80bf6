// Telling group rows from data rows. A group row stands for the rows of its
// group and has a level above 0; data rows have level 0, and the dataset
// answers kLevelOutOfRange for a row it does not have.
#pragma once

#include "ze_dataset.h"

namespace ze_dataset {

inline constexpr int kLevelOutOfRange = 255;

inline bool IsGroupRow(const Ze_Dataset& ds, int row) {
    const int level = ds.GetRowLevel(row);
    return level > 0 && level != kLevelOutOfRange;
}

}  // namespace ze_dataset
