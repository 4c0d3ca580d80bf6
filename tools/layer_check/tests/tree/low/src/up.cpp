// Reaches up a layer.
#include "detail.h"
#include "mid/mid.h"
