// Includes only what it may.
#include <vector>
#include "low/api.h"
#include "mid/mid.h"
#include "own.h"
#include "not/in/this/tree.h"
