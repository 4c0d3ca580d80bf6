// Reaches beside, into a private folder and into an internal header.
#include "side/side.h"
#include "../../low/src/detail.h"
#include "low/secret_internal.h"
