// Skipped by the map.
#include "side/side.h"
