// The ids of the tab's own property and method rows.
#pragma once

namespace ze_tab_props {
inline constexpr int kBKSelColor = 1;
inline constexpr int kSelColor = 2;
inline constexpr int kMouseOverColor = 4;
inline constexpr int kTabIndex = 5;
inline constexpr int kPreLoad = 6;
inline constexpr int kFixedImage = 7;
inline constexpr int kSelectFont = 8;
inline constexpr int kTabCount = 9;
}  // namespace ze_tab_props

namespace ze_tab_methods {
inline constexpr int kDeleteTab = 3;
inline constexpr int kInsertTab = 4;
inline constexpr int kGetIndex = 5;
inline constexpr int kGetItem = 8;
}  // namespace ze_tab_methods

// 0x83b01043: a TabIndex the tab has no tab for.
inline constexpr int ze_ErrTabIndex = static_cast<int>(0x83b01043);
