// The plug-in's own resources: the wait dialog (1009) with its bitmap
// (1003), and the PIN dialog (1010).
#pragma once

#include "osl/appfw/resources.h"

inline constexpr osl::UINT kWaitDialogId = 1009;
inline constexpr osl::UINT kWaitTextId = 1003;
inline constexpr osl::UINT kWaitBitmapId = 1003;
inline constexpr osl::UINT kPinDialogId = 1010;
inline constexpr int kPinEditId = 1011;

// The table, made once and constant from then on.
const osl::ResourceTable& XecureResources();
