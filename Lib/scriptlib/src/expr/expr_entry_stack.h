// The entries of the evaluator's stack. An expression keeps one stack
// between its evaluations, so that an evaluation makes no entries once the
// deepest stack has been seen; an evaluation that starts while another of
// the same expression runs (a function called inside it evaluates it again)
// gets a stack of its own.
#pragma once

#include <memory>
#include <vector>

#include "ze_exprobjinfo.h"

class Ze_ExprEntryStack {
public:
    // The entry at depth d (not negative), made empty on first use; entries
    // keep their address. Null when no memory is left.
    Ze_ExprStackObj* At(int d) {
        if (d >= m_used) {
            if (d >= static_cast<int>(m_entries.size()))
                return Grow(d);
            m_used = d + 1;
        }
        return m_entries[static_cast<std::size_t>(d)].get();
    }
    // Clears every entry handed out since the last call, so that the stack
    // holds nothing an evaluation referred to.
    void ClearUsed();
    // An empty info for a context to answer into: one kept with the stack
    // rather than a new one made and released for every name.
    Ze_ExprObjInfo& Answer() {
        m_answer.Clear();
        return m_answer;
    }
    // The entries above depth have been cleared already by the evaluation.
    void ClearedAbove(int depth) {
        if (m_used > depth + 1)
            m_used = depth + 1;
    }

private:
    Ze_ExprStackObj* Grow(int d);

    std::vector<std::unique_ptr<Ze_ExprStackObj>> m_entries;
    int m_used = 0;
    Ze_ExprObjInfo m_answer;
};

class Ze_ExprEntryLease;

// What an expression keeps of its evaluator's stack between evaluations,
// and the evaluations that have it lent. An evaluation can end the object
// that holds the expression (a function it calls destroys a component or
// a script), so a lease outlives its keeper now and then: the keeper going
// tells the leases still out, whose stacks then go with them.
class Ze_ExprEntryKeeper {
public:
    Ze_ExprEntryKeeper() = default;
    ~Ze_ExprEntryKeeper();
    // A new keeper, or null when no memory is left.
    static std::unique_ptr<Ze_ExprEntryKeeper> Make() noexcept;
    Ze_ExprEntryKeeper(const Ze_ExprEntryKeeper&) = delete;
    Ze_ExprEntryKeeper& operator=(const Ze_ExprEntryKeeper&) = delete;

private:
    friend class Ze_ExprEntryLease;

    std::unique_ptr<Ze_ExprEntryStack> m_kept;
    // The latest lease still out; leases end in the reverse order of their
    // making, as they live on the evaluator's call stack.
    Ze_ExprEntryLease* m_innermost = nullptr;
};

// Lends an expression's kept stack for one evaluation, or a new stack when
// the kept one is lent already. On return the entries are cleared and the
// stack is kept again unless another one has taken its place meanwhile, or
// the keeper has gone.
class Ze_ExprEntryLease {
public:
    explicit Ze_ExprEntryLease(Ze_ExprEntryKeeper& keeper);
    ~Ze_ExprEntryLease();
    Ze_ExprEntryLease(const Ze_ExprEntryLease&) = delete;
    Ze_ExprEntryLease& operator=(const Ze_ExprEntryLease&) = delete;

    // Null when no memory was left for a new stack.
    Ze_ExprEntryStack* Get() const noexcept { return m_stack.get(); }

private:
    friend class Ze_ExprEntryKeeper;

    // Null once the keeper has gone.
    Ze_ExprEntryKeeper* m_keeper;
    // The lease of the same keeper taken before this one.
    Ze_ExprEntryLease* m_outer;
    std::unique_ptr<Ze_ExprEntryStack> m_stack;
};
