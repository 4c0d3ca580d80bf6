// The test every library name that arrives from outside (a definition's
// component modules, its extension services) passes before it is joined
// to the component directory: a base name that cannot leave it.
#pragma once

#include "ze_string.h"

// No separator of either kind, no "..", and not ".".
inline bool ZeIsPlainBaseName(const Ze_WString& base) {
    return base.Find(u'/') < 0 && base.Find(u'\\') < 0 && base.Find(u"..") < 0 && base.CompareNoCase(u".") != 0;
}
