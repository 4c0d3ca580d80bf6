// The plain form of an expression: for expressions made only of literals,
// names and the value operators, the operations compiled once per parse
// into a short list of typed instructions (an operand into a stack place, an
// operator on two places, a bracket closed), in the order in which the
// general pass would load, reduce and pop. The run keeps numbers inline and
// reads variables and dataset cells in place, without stack entries, name
// copies or reference counting.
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

#include "expr_plain_parts.h"
#include "ze_exprop.h"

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
    // Follows the general pass over ops, emitting what it would do.
    bool Compile(std::span<Ze_ExprOp* const> ops);
    // Joins a number literal with the operator that takes it, and each
    // look for unwinding with the step before it.
    void Fuse();
    bool TakeSlots(std::span<Ze_ExprOp* const> ops);
    bool RunPass(Ze_ExprContext* ctx, const Ze_WString& text, Ze_Variant& out, Ze_Result& r);
    // Resolving: writes the cache of the operand of instr (and for a name
    // its slot); false when the run must stop there.
    bool CacheOperand(const Ze_ExprPlainInstr& instr, Ze_ExprContext* ctx);
    // The program's steps; unwinding is the thread's flag.
    bool Pass(Ze_ExprContext* ctx, const bool& unwinding);
    bool Binary(const Ze_ExprPlainInstr& instr, Ze_ExprContext* ctx);
    // Adding two numbers as numbers: the script's value limit allows it.
    bool AddsNumbers(Ze_ExprContext* ctx);
    void ClearStack();

    std::vector<Ze_ExprPlainInstr> m_program;
    // Each literal as the entry whose copy the general pass caches.
    std::vector<Ze_ExprStackObj> m_literals;
    // By operation index; only names' slots are used.
    std::vector<Ze_ExprPlainSlot> m_slots;
    std::size_t m_opCount = 0;
    // Usable: every name has a cache the plain run can read. Resolving: the
    // run writes them; DropSlots meanwhile means another evaluation of the
    // expression dropped them under it.
    enum class SlotState : unsigned char { Unknown, Usable, Unusable, Resolving };
    SlotState m_slotState = SlotState::Unknown;
    // While resolving: the operations, and how many have their cache.
    std::span<Ze_ExprOp* const> m_resolveOps;
    int m_cached = 0;
    // Whether this run may add numbers as numbers: unknown until asked.
    enum class Adding : unsigned char { Unknown, Numbers, General };
    Adding m_adding = Adding::Unknown;
    bool m_adds = false;  // the program has an addition
    // The run's stack, as deep as the program needs.
    std::vector<Ze_ExprPlainValue> m_stack;
    bool m_running = false;
};
