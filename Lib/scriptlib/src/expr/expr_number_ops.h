// Binary operators on two numbers (INTEGER or DECIMAL), done in place the
// way the value operators do them: the operators the evaluator applies most
// often skip the general value code's operand and type handling.
#pragma once

#include "ze_variant.h"

namespace ze_expr {

// The value of the operator cur on left and right when both are INTEGER or
// DECIMAL and cur is an arithmetic or comparison operator; false (out
// untouched) otherwise, and the general value operators apply.
bool CombineNumbers(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out);

}  // namespace ze_expr
