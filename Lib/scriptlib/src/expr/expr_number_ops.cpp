// Numbers written to values, and the operators on two values that hold
// numbers (the rules and the reader are inline in the header).
#include "expr_number_ops.h"

namespace {

using Kind = Ze_ExprNumber::Kind;

}  // namespace

void ze_expr::WriteNumber(const Ze_ExprNumber& n, Ze_Variant& out) {
    switch (n.kind) {
    case Kind::Integer: out.Set(n.integer); break;
    case Kind::Decimal: out.Set(n.decimal); break;
    case Kind::Empty: out.Clear(); break;
    }
}

bool ze_expr::CombineNumbers(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out) {
    Ze_ExprNumber a;
    Ze_ExprNumber b;
    if (!ReadNumber(left, a) || !ReadNumber(right, b))
        return false;
    Ze_ExprNumber result;
    if (!CombineNumbers(cur, a, b, result))
        return false;
    WriteNumber(result, out);
    return true;
}
