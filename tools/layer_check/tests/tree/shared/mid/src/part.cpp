// The second folder reaches the first one's headers and its own freely.
#include "mid/mid.h"
#include "../../../mid/src/own.h"
#include "part_detail.h"
#include "low/api.h"
