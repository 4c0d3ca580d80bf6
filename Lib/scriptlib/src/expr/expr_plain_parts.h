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
// this one, or a closing bracket moving this value down. The value above
// depth is always empty after a step.
// Check marks where the general pass looks whether a called function has
// started unwinding the script: after each reduction.
struct Ze_ExprPlainInstr {
    enum class Kind : unsigned char { Name, Literal, Binary, Move, Check };
    Kind kind = Kind::Name;
    unsigned short code = 0;  // Binary: the operator
    int depth = 0;
    int op = 0;            // Name, Literal: the operation's index
    int literal = 0;       // Literal: its index in the form
    Ze_ExprNumber number;  // Literal: its number, when it is one
};

// A value on the plain run's stack.
class Ze_ExprPlainValue {
public:
    enum class Kind : unsigned char { None, Number, Borrowed, Owned };

    // Empty values and numbers are read here; the others through Variant.
    Kind GetKind() const noexcept { return m_kind; }
    const Ze_ExprNumber& Number() const noexcept { return m_number; }
    // The value as an object of its own (a number is written to scratch).
    const Ze_Variant& Variant(Ze_Variant& scratch) const;
    // The number held: inline, or read from a borrowed or owned value.
    bool ReadNumber(Ze_ExprNumber& n) const {
        if (m_kind == Kind::Number) {
            n = m_number;
            return true;
        }
        return ReadHeldNumber(n);
    }

    void Clear() noexcept {
        if (m_kind == Kind::Owned)
            m_owned.Clear();
        m_kind = Kind::None;
    }
    void SetNumber(const Ze_ExprNumber& n) {
        Clear();
        if (n.IsNumber()) {
            m_kind = Kind::Number;
            m_number = n;
        }
    }
    void Borrow(const Ze_Variant* v) {
        Clear();
        m_kind = Kind::Borrowed;
        m_borrowed = v;
    }
    void Own(Ze_Variant&& v) {
        m_owned = std::move(v);
        m_kind = Kind::Owned;
    }
    // Takes what other holds; other is left empty.
    void TakeFrom(Ze_ExprPlainValue& other);
    // Reads what slot stands for; false when it cannot be read here. A
    // column slot remembers where it found its column when remember is set.
    bool Load(Ze_ExprPlainSlot& slot, bool remember);
    // The value as the result of the evaluation.
    void MoveTo(Ze_Variant& out);

private:
    // ReadNumber of a borrowed or owned value.
    bool ReadHeldNumber(Ze_ExprNumber& n) const;

    Kind m_kind = Kind::None;
    Ze_ExprNumber m_number;
    const Ze_Variant* m_borrowed = nullptr;
    Ze_Variant m_owned;
};
