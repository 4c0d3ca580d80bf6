// The first folder reaches the second one's headers, private ones too.
#include "shared/part.h"
#include "part_detail.h"
