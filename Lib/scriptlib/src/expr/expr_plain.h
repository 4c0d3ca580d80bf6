// The plain form of an expression: a compact copy of its operations for
// expressions made only of literals, names and the value operators, run
// over a small stack of values that are borrowed in place (literals kept in
// the form, variables, dataset cells) or owned (results), without stack
// entries, name copies or reference counting.
//
// With the caches a context wrote, the run only reads: it takes the names'
// resolutions from the caches. On a context's first evaluation it resolves
// the names itself, through the general pass's own rule, and writes each
// operand's cache as the general pass would at the same point. Whenever it
// meets something it does not handle (a name of another kind, a cell that
// cannot be read, an object operand, a failing operator) it stops before
// anything observable has happened beyond the caches written so far, and
// the general evaluator carries on from those caches. So both paths always
// give the same values, codes, messages and caches.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ze_exprcontext.h"
#include "ze_exprobjinfo.h"
#include "ze_exprop.h"

// One operation of the plain form.
struct Ze_ExprPlainStep {
    unsigned short code = 0;
    short count = 0;            // grouping marker: pending operators to apply
    short nextPrecedence = -1;  // precedence of the next operation; -1 at the end
    int literal = -1;           // index of a literal's value
};

// Where a name's value is read, taken from the record's cache once per
// context.
struct Ze_ExprPlainSlot {
    enum class Source : unsigned char { None, Value, Variable, Column, Reserved };
    Source source = Source::None;
    short skip = 1;                         // operations the cache covers
    const Ze_Variant* value = nullptr;      // Value: the cached value
    const Ze_Variable* variable = nullptr;  // Variable
    Ze_ExprDataset* dataset = nullptr;      // Column: the wrapper
    Ze_ExprObjColumn* column = nullptr;     // Column: name, row, hint
    Ze_ExprContext* context = nullptr;      // Reserved
    Ze_ExprRsvAccessor accessor = nullptr;  // Reserved
};

// A value on the plain run's stack: none (empty), borrowed or owned.
struct Ze_ExprPlainValue {
    unsigned short op = 0;
    const Ze_Variant* borrowed = nullptr;
    Ze_Variant owned;
    bool ownsValue = false;

    const Ze_Variant& Get() const;
    // Reads what slot stands for; false when it cannot be read here.
    bool Load(const Ze_ExprPlainSlot& slot);
    void Clear() {
        borrowed = nullptr;
        if (ownsValue) {
            owned.Clear();
            ownsValue = false;
        }
    }
    void Borrow(const Ze_Variant* v) {
        Clear();
        borrowed = v;
    }
    void Own(Ze_Variant&& v) {
        owned = std::move(v);
        ownsValue = true;
        borrowed = nullptr;
    }
};

class Ze_ExprPlainForm {
public:
    // Null when an operation lies outside what the plain run handles.
    static std::unique_ptr<Ze_ExprPlainForm> Build(std::span<Ze_ExprOp* const> ops);

    // Forgets the slots: the caches they were taken from are going away.
    void DropSlots() noexcept { m_slotState = SlotState::Unknown; }

    // Evaluates with the caches ctx wrote. True with r set when the run
    // finished (r may be a failure the general evaluator would give too);
    // false when the general evaluator must run instead.
    bool Run(std::span<Ze_ExprOp* const> ops, Ze_ExprContext* ctx, const Ze_WString& text, Ze_Variant& out,
             Ze_Result& r);
    // The same right after the caches were dropped: names are resolved for
    // ctx and the caches written on the way. When it returns false, cached
    // counts the operations whose caches this run wrote (names looked up
    // included), for the general evaluator to resume from.
    bool RunResolving(std::span<Ze_ExprOp* const> ops, Ze_ExprContext* ctx, const Ze_WString& text, Ze_Variant& out,
                      Ze_Result& r, int& cached);

private:
    bool TakeSlots(std::span<Ze_ExprOp* const> ops);
    bool RunPass(Ze_ExprContext* ctx, const Ze_WString& text, Ze_Variant& out, Ze_Result& r);
    // Resolving: writes the cache of the operand at i (and for a name its
    // slot); false when the run must stop there.
    bool CacheOperand(int i, Ze_ExprContext* ctx);
    bool Pass(Ze_ExprContext* ctx);
    bool Push(unsigned short code);
    void Pop();
    bool Reduce(const Ze_ExprPlainStep& step, Ze_ExprContext* ctx);
    bool Binary(unsigned short cur, Ze_ExprContext* ctx);
    void ClearStack();
    Ze_ExprPlainValue& Top() { return m_stack[static_cast<std::size_t>(m_depth)]; }
    Ze_ExprPlainValue& Below() { return m_stack[static_cast<std::size_t>(m_depth - 1)]; }

    std::vector<Ze_ExprPlainStep> m_steps;
    // Each literal as the entry whose copy the general pass caches.
    std::vector<Ze_ExprStackObj> m_literals;
    std::vector<Ze_ExprPlainSlot> m_slots;
    // Usable: every name has a cache the plain run can read. Resolving: the
    // run writes them; DropSlots meanwhile means another evaluation of the
    // expression dropped them under it.
    enum class SlotState : unsigned char { Unknown, Usable, Unusable, Resolving };
    SlotState m_slotState = SlotState::Unknown;
    // False when operands follow each other: the first run is the general
    // pass's then.
    bool m_resolvable = true;
    // While resolving: the operations, and how many have their cache.
    std::span<Ze_ExprOp* const> m_resolveOps;
    int m_cached = 0;
    // The run's stack, kept between runs.
    std::vector<Ze_ExprPlainValue> m_stack;
    int m_depth = 0;
    bool m_running = false;
};
