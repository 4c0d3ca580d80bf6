// The settings of one HTTP adapter that a transfer reads: those every
// HTTP-carried adapter keeps, and no more.
#pragma once

#include "ze_net_adapter.h"

using HttpAdpSettings = Ze_NetAdpSettings;
