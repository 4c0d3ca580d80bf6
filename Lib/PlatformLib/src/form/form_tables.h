// The form component's property, method and event tables.
#pragma once

#include "ze_component_tables.h"

inline constexpr int ze_FormPropTitle = 1;
inline constexpr int ze_FormPropStatus = 2;
inline constexpr int ze_FormPropVer = 4;
inline constexpr int ze_FormMethodClose = 2;

extern const tag_ZE_PROPINFO ze_FormProperties[21];
extern const tag_ZE_DATAINFO ze_FormMethods[3];
extern const tag_ZE_EVENTINFO ze_FormEvents[21];
