// The evaluator's stack of entries and its lending.
#include "expr_entry_stack.h"

#include <new>
#include <utility>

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
    for (int d = 0; d < m_used; ++d) {
        Ze_ExprStackObj& entry = *m_entries[static_cast<std::size_t>(d)];
        entry.Clear();
        entry.SetOpStartIdx(-1);
    }
    m_used = 0;
    m_answer.Clear();
}

Ze_ExprEntryLease::Ze_ExprEntryLease(std::unique_ptr<Ze_ExprEntryStack>& kept) : m_kept(kept) {
    if (m_kept != nullptr) {
        m_stack = std::move(m_kept);
        return;
    }
    try {
        m_stack = std::make_unique<Ze_ExprEntryStack>();
    } catch (const std::bad_alloc&) {
    }
}

Ze_ExprEntryLease::~Ze_ExprEntryLease() {
    if (m_stack == nullptr)
        return;
    m_stack->ClearUsed();
    if (m_kept == nullptr)
        m_kept = std::move(m_stack);
}
