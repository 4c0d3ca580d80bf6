// Binary operators on two numbers (INTEGER or DECIMAL), done in place the
// way the value operators do them: the operators the evaluator applies most
// often skip the general value code's operand and type handling. The rules
// work on numbers held inline (Ze_ExprNumber), so that a caller keeping its
// own numbers needs no value object; the Ze_Variant form reads and writes
// through them.
#pragma once

#include "ze_variant.h"

// A number held inline, or the empty value a division by zero gives.
struct Ze_ExprNumber {
    enum class Kind : unsigned char { Empty, Integer, Decimal };
    Kind kind = Kind::Empty;
    int integer = 0;
    double decimal = 0;

    static Ze_ExprNumber Of(int i) noexcept { return {Kind::Integer, i, 0}; }
    static Ze_ExprNumber Of(double d) noexcept { return {Kind::Decimal, 0, d}; }
    bool IsNumber() const noexcept { return kind != Kind::Empty; }
    double AsDouble() const noexcept { return kind == Kind::Integer ? static_cast<double>(integer) : decimal; }
};

namespace ze_expr {

// The value of the operator cur on two numbers (neither empty) when cur is
// an arithmetic or comparison operator; false (out untouched) otherwise, and
// the general value operators apply.
bool CombineNumbers(unsigned short cur, const Ze_ExprNumber& left, const Ze_ExprNumber& right, Ze_ExprNumber& out);
// "&&" and "||" on two INTEGERs, as the value operators give them; false
// for other operators and operands.
bool CombineIntegerTruths(unsigned short cur, const Ze_ExprNumber& left, const Ze_ExprNumber& right,
                          Ze_ExprNumber& out);

// The number v holds; false when it is no INTEGER or DECIMAL.
bool ReadNumber(const Ze_Variant& v, Ze_ExprNumber& n);
void WriteNumber(const Ze_ExprNumber& n, Ze_Variant& out);

// The same on values: false (out untouched) for other operands and
// operators.
bool CombineNumbers(unsigned short cur, const Ze_Variant& left, const Ze_Variant& right, Ze_Variant& out);

}  // namespace ze_expr
