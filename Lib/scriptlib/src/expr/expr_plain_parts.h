// The pieces the plain form is made of: where a name's value is read (a
// slot), one instruction of the compiled form, and a value on the run's
// stack. Values are numbers held inline, values borrowed in place
// (variables, dataset cells) or values owned by the stack (texts made by an
// operator, a reserved word's value); only the last are Ze_Variant objects.
#pragma once

#include <cstdint>
#include <utility>

#include "expr_number_ops.h"
#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"

// Where a name's value is read, taken from the operation's cache once per
// context.
struct Ze_ExprPlainSlot {
    enum class Source : unsigned char { None, Value, Variable, Column, Reserved };
    Source source = Source::None;
    const Ze_Variant* value = nullptr;      // Value: the cached value
    const Ze_Variable* variable = nullptr;  // Variable
    Ze_ExprDataset* dataset = nullptr;      // Column: the wrapper
    Ze_ExprObjColumn* column = nullptr;     // Column: name, row, hint
    // Column: the dataset, its layout serial and the index at which the
    // name was last found; the index holds while the serial is unchanged.
    const Ze_Dataset* layoutOf = nullptr;
    std::uint64_t layoutSerial = 0;
    int layoutColumn = -1;
    Ze_ExprContext* context = nullptr;      // Reserved
    Ze_ExprRsvAccessor accessor = nullptr;  // Reserved
};

// The slot of a cache; false when the plain run cannot read what the
// cache stands for.
bool ZePlainSlotOf(Ze_ExprObjInfo& cache, Ze_ExprPlainSlot& slot);

// One step of the compiled form, acting on the stack value at depth: an
// operand loaded there, a binary operator applied to the value below and
// this one (or, for BinaryNumber, to the value below and a number literal
// that is never loaded), or a closing bracket moving this value down. The
// value above depth is always empty after a step.
// Check marks where the general pass looks whether a called function has
// started unwinding the script: after each reduction. A step followed by
// such a look carries it as check; Check alone is the look with no step.
struct Ze_ExprPlainInstr {
    enum class Kind : unsigned char { Name, Literal, Binary, BinaryNumber, Move, Check };
    Kind kind = Kind::Name;
    bool check = false;
    unsigned short code = 0;  // Binary, BinaryNumber: the operator
    int depth = 0;
    int op = 0;            // Name, Literal, BinaryNumber: the operand's operation index
    int literal = 0;       // Literal, BinaryNumber: the literal's index in the form
    Ze_ExprNumber number;  // Literal, BinaryNumber: its number, when it is one
};

// A value on the plain run's stack. A number is a kind and one 8-byte
// payload, always written whole (an integer widened), so that moving a
// value copies the payload as written.
class Ze_ExprPlainValue {
public:
    enum class Kind : unsigned char { None, Integer, Decimal, Borrowed, Owned };

    // Empty values and numbers are read here; the others through Variant.
    Kind GetKind() const noexcept { return m_kind; }
    bool IsNumber() const noexcept { return m_kind == Kind::Integer || m_kind == Kind::Decimal; }
    // The value as an object of its own (a number is written to scratch).
    const Ze_Variant& Variant(Ze_Variant& scratch) const;

    void Clear() noexcept {
        if (m_kind == Kind::Owned)
            m_owned.Clear();
        m_kind = Kind::None;
    }
    // An empty number (a division by zero) leaves the value empty.
    void SetNumber(const Ze_ExprNumber& n) noexcept {
        Clear();
        switch (n.kind) {
        case Ze_ExprNumber::Kind::Integer: HoldInteger(n.integer); break;
        case Ze_ExprNumber::Kind::Decimal: HoldDecimal(n.decimal); break;
        case Ze_ExprNumber::Kind::Empty: break;
        }
    }
    // The value of *v: a number is read into this value, anything else is
    // borrowed (v outlives the run).
    void Refer(const Ze_Variant* v) {
        Clear();
        switch (v->vt) {
        case ZE_VT_INTEGER: HoldInteger(v->GetInteger()); break;
        case ZE_VT_DECIMAL: HoldDecimal(v->GetDecimal()); break;
        default:
            m_kind = Kind::Borrowed;
            m_payload.borrowed = v;
            break;
        }
    }
    // Takes v; a number is held inline.
    void Own(Ze_Variant&& v);
    // Takes what other holds; other is left empty.
    void TakeFrom(Ze_ExprPlainValue& other);
    // Reads what slot stands for; false when it cannot be read here. A
    // column slot remembers where it found its column when remember is set.
    bool Load(Ze_ExprPlainSlot& slot, bool remember);
    // The value as the result of the evaluation.
    void MoveTo(Ze_Variant& out);

    // This value and right combined into this value by the operator cur
    // when both are numbers and the number rules cover cur (arithmetic,
    // comparison, and "&&" / "||" on integers); right is left empty. False,
    // nothing changed, otherwise.
    bool CombineNumbers(unsigned short cur, Ze_ExprPlainValue& right) noexcept {
        Ze_ExprNumber b;
        switch (right.m_kind) {
        case Kind::Integer: b = Ze_ExprNumber::Of(static_cast<int>(right.m_payload.integer)); break;
        case Kind::Decimal: b = Ze_ExprNumber::Of(right.m_payload.decimal); break;
        default: return false;
        }
        if (!CombineWithNumber(cur, b))
            return false;
        right.m_kind = Kind::None;
        return true;
    }
    // The same with a number (not empty) for right.
    bool CombineWithNumber(unsigned short cur, const Ze_ExprNumber& right) noexcept {
        Ze_ExprNumber result;
        if (m_kind == Kind::Integer && right.kind == Ze_ExprNumber::Kind::Integer) {
            const int a = static_cast<int>(m_payload.integer);
            if (!ze_expr::number_rules::CombineIntegers(cur, a, right.integer, result) &&
                !ze_expr::number_rules::CombineTruths(cur, a != 0, right.integer != 0, result))
                return false;
        } else if (IsNumber()) {
            if (!ze_expr::number_rules::CombineDecimals(cur, AsDouble(), right.AsDouble(), result))
                return false;
        } else {
            return false;
        }
        SetNumber(result);
        return true;
    }

private:
    void HoldInteger(int integer) noexcept {
        m_kind = Kind::Integer;
        m_payload.integer = integer;
    }
    void HoldDecimal(double decimal) noexcept {
        m_kind = Kind::Decimal;
        m_payload.decimal = decimal;
    }
    double AsDouble() const noexcept {
        return m_kind == Kind::Integer ? static_cast<double>(m_payload.integer) : m_payload.decimal;
    }

    Kind m_kind = Kind::None;
    union Payload {
        std::int64_t integer;  // Integer: the int, widened
        double decimal;        // Decimal
        const Ze_Variant* borrowed;
    } m_payload{0};
    Ze_Variant m_owned;  // Owned
};
