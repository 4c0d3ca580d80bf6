// The object a stack entry took when its name was resolved, asked for again
// when it is used: the script that ran in between (the arguments of a
// call, the value being assigned) may have ended it.
#pragma once

#include "ze_varobject.h"

namespace ze_expr {

// object becomes the held object while the reference holds, else null. The
// result carries the invalid-object message when an object was held but is
// gone; without an object it is empty.
Ze_Result ReachHeldObject(const Ze_VarObject& held, Ze_VarObjectBase*& object);

// The failure of a use of a reference whose object is gone.
Ze_Result InvalidObject();

}  // namespace ze_expr
