// Owned by the nested unit, which may not reach the middle one.
#include "shared/part.h"
