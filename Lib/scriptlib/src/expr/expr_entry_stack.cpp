// The evaluator's stack of entries and its lending.
#include "expr_entry_stack.h"

#include <new>
#include <utility>

// Supplies evaluations with stack entries and reuses them from one evaluation to the next. A lease
// takes the keeper's stack, or makes one if it is lent out, and its destructor clears the used
// entries before handing the stack back. Leases of one keeper form a chain from the innermost
// outwards, which the keeper walks on its own destruction to cut them loose. Running out of memory
// shows as a null entry, keeper or stack rather than an exception.
Ze_ExprStackObj* Ze_ExprEntryStack::Grow(int d) {
    try {
        while (static_cast<int>(m_entries.size()) <= d) {
            // Entries come from their pool, which answers null when it has
            // no memory left.
            auto entry = std::make_unique<Ze_ExprStackObj>();
            if (entry == nullptr)
                return nullptr;
            m_entries.push_back(std::move(entry));
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    m_used = d + 1;
    return m_entries[static_cast<std::size_t>(d)].get();
}

void Ze_ExprEntryStack::ClearUsed() {
    // Bounded by the entries handed out, not by those made, so a short evaluation after a deep one
    // clears little.
    for (int d = 0; d < m_used; ++d) {
        Ze_ExprStackObj& entry = *m_entries[static_cast<std::size_t>(d)];
        entry.Clear();
        entry.SetOpStartIdx(-1);
    }
    m_used = 0;
    m_answer.Clear();
}

std::unique_ptr<Ze_ExprEntryKeeper> Ze_ExprEntryKeeper::Make() noexcept {
    try {
        return std::make_unique<Ze_ExprEntryKeeper>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Ze_ExprEntryKeeper::~Ze_ExprEntryKeeper() {
    for (Ze_ExprEntryLease* lease = m_innermost; lease != nullptr; lease = lease->m_outer)
        lease->m_keeper = nullptr;
}

Ze_ExprEntryLease::Ze_ExprEntryLease(Ze_ExprEntryKeeper& keeper) : m_keeper(&keeper), m_outer(keeper.m_innermost) {
    keeper.m_innermost = this;
    if (keeper.m_kept != nullptr) {
        m_stack = std::move(keeper.m_kept);
        return;
    }
    // A failed allocation leaves the stack null, but the lease is already in the chain and its
    // destructor still takes it out.
    try {
        m_stack = std::make_unique<Ze_ExprEntryStack>();
    } catch (const std::bad_alloc&) {
    }
}

Ze_ExprEntryLease::~Ze_ExprEntryLease() {
    if (m_keeper == nullptr)
        return;  // the stack goes with the lease
    m_keeper->m_innermost = m_outer;
    if (m_stack == nullptr)
        return;
    m_stack->ClearUsed();
    // With two nested leases the inner one ends first and its stack fills the empty place; the
    // outer then finds the place taken and its own stack is freed.
    if (m_keeper->m_kept == nullptr)
        m_keeper->m_kept = std::move(m_stack);
}
